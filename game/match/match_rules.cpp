#include "game/match/match_rules.h"

#include <cmath>
#include <limits>

namespace game::match {

namespace {
// Whole seconds, truncated toward zero; a clock set beyond the range of int (only a test
// script can) saturates instead of overflowing the conversion.
int whole_seconds(float seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (seconds < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}
}  // namespace

std::string clock_text(float seconds_left) {
  const int t = whole_seconds(seconds_left);  // truncation toward zero
  const int m = t / 60;
  const int s = t % 60;
  return std::string("0").append(std::to_string(m)).append(s <= 9 ? ":0" : ":").append(std::to_string(s));
}

int time_bonus(float seconds_left) { return whole_seconds(seconds_left) / 10; }

int mission_bonus(int level_index) {
  if (level_index == 0 || level_index == 1) return 20;
  if (level_index >= 2 && level_index <= 9) return (level_index + 1) * 10;
  if (level_index >= 10 && level_index <= 15) return 150;
  return 0;
}

bool time_bonus_paid(int level_index) { return level_index >= 0 && level_index <= 5; }

std::string enemy_tally(int total_enemies, int alive) {
  return std::to_string(total_enemies) + "/" + std::to_string(total_enemies - alive);
}

const char* defeat_reason(bool clock_ran_out, bool last_blow_was_blast) {
  if (clock_ran_out) return kReasonTimeUp;
  return last_blow_was_blast ? kReasonBlast : kReasonHealthGone;
}

}  // namespace game::match
