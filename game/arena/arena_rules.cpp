/*
 * Works out arena rules from arguments alone, with no engine calls: spawn order, survival refills,
 * civilian places, poses and progress display. Randomness comes in through `draw`.
 */
#include "game/arena/arena_rules.h"

#include <algorithm>
#include <cmath>

namespace game::arena {

// Fills the slots with distinct values by redrawing duplicates: with count 3, draws 2, 2, 0, 1
// give {2, 0, 1}. `draw` must be able to yield `count` different values, or the loop never ends. A
// count of zero or less gives an empty list.
std::vector<int32_t> random_ordering(int count, const IntDraw& draw) {
  std::vector<int32_t> slots(count > 0 ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    slots[static_cast<size_t>(i)] = draw(0, count);
    for (int j = 0; j < i; ++j) {
      if (slots[static_cast<size_t>(j)] == slots[static_cast<size_t>(i)]) {
        --i;  // draw this slot again
        break;
      }
    }
  }
  return slots;
}

SurvivalStep survival_step(int alive, int minimum_enemies, int ordering_length) {
  SurvivalStep step;
  // Integer division: with a minimum of 7 the limit is 3, so 3 alive changes nothing, while 2
  // alive raises and looks at slot 8. That slot is set only if the ordering has more than 8
  // entries.
  if (alive >= minimum_enemies / 2) return step;
  step.raise = true;
  const int slot = minimum_enemies + 1;
  if (slot < ordering_length) step.place_slot = slot;
  return step;
}

std::vector<CivilianPlace> civilians_for_level(int level) {
  // Template 0 or 1 at spot 1..4, per level index, in creation order.
  static const std::vector<CivilianPlace> table[16] = {
      {{0, 1}, {1, 2}},          // 0
      {{0, 2}},                  // 1
      {{1, 3}},                  // 2
      {{0, 4}},                  // 3
      {{0, 1}, {1, 2}},          // 4
      {{0, 2}, {1, 3}},          // 5
      {{0, 3}, {1, 4}},          // 6
      {{0, 1}, {1, 2}},          // 7
      {{0, 2}, {1, 4}},          // 8
      {{0, 1}, {1, 3}},          // 9
      {{0, 1}, {1, 2}, {0, 3}},  // 10
      {{1, 2}, {0, 3}, {1, 4}},  // 11
      {{0, 3}, {1, 4}, {0, 1}},  // 12
      {{1, 4}, {0, 1}, {1, 2}},  // 13
      {{0, 1}, {1, 2}, {0, 3}},  // 14
      {{1, 3}, {0, 4}, {1, 1}},  // 15
  };
  if (level < 0 || level > 15) return {};
  return table[level];
}

int civilian_base(int latest_enemy_spawn) {
  // Gives the smaller of the two values; there is no lower bound.
  return latest_enemy_spawn >= kLastCivilianBase + 1 ? kLastCivilianBase : latest_enemy_spawn;
}

std::vector<PoseParameter> pose_for_level(int level) {
  switch (level) {
    case 0:
      return {{"IDleWalk", false}, {"IDleRun", true}};
    case 1:
    case 3:
    case 7:
    case 8:
    case 9:
    case 11:
      return {{"IDleWalk", false}, {"BombFixing", true}};
    case 10:
      return {{"IDleWalk", true}};
    default:
      return {};
  }
}

std::string progress_percent(float counter, float full) {
  // Single-precision arithmetic, truncated towards zero.
  // A counter far outside its range (only a broken scene value) is held to what a 64-bit
  // integer holds, so the conversion stays defined.
  float percent = (1.0f - counter / full) * 100.0f;
  // 0 / 0 gives NaN, which clamp would let through, so it is replaced first. An ordinary case:
  // counter 1 of 8 is 87.5, shown as "87%".
  if (std::isnan(percent)) percent = 0.0f;
  percent = std::clamp(percent, -9.0e18f, 9.0e18f);
  return std::to_string(static_cast<int64_t>(percent)) + "%";
}

// Not clamped: a counter above `full` gives a negative fill.
float progress_fill(float counter, float full) { return 1.0f - counter / full; }

}  // namespace game::arena
