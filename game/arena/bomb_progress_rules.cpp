/*
 * Turns the raw bomb counters into a fill, a time, a text and a visibility choice, with no state
 * of its own.
 */
#include "game/arena/bomb_progress_rules.h"

#include <algorithm>
#include <cmath>

namespace game::bomb_progress {

float defused_fraction(float defuse_counter, float full) {
  // The negated test rejects a NaN full value as well as zero and below. A counter of 100 out of
  // 400 gives 0.75.
  if (!(full > 0.0f) || !std::isfinite(defuse_counter)) return 0.0f;
  return std::clamp(1.0f - defuse_counter / full, 0.0f, 1.0f);
}

float seconds_left(float explode_counter, float step) {
  if (!std::isfinite(explode_counter) || !(step > 0.0f)) return 0.0f;
  return std::max(explode_counter, 0.0f) * step;
}

std::string countdown_text(float seconds) {
  // The small slack keeps a product that rounds to just above a whole number, such as 12.00001, at
  // 12 instead of 13.
  const int whole = std::isfinite(seconds) ? static_cast<int>(std::ceil(std::max(seconds, 0.0f) - 1e-4f)) : 0;
  std::string out = std::to_string(whole);
  out.append(" s");
  return out;
}

bool shows(float defuse_counter, float defuse_full, float explode_counter, float explode_full, float distance,
           float reach) {
  return defuse_counter < defuse_full || explode_counter < explode_full || distance <= reach;
}

}  // namespace game::bomb_progress
