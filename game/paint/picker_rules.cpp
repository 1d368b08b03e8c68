/*
 * Holds the picker's sums as pure functions, so that both pickers scroll and select alike.
 */
#include "game/paint/picker_rules.h"

#include <climits>
#include <cmath>

namespace game::paint {

float clamp_like_engine(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

float scrolled_position(float y, float wheel, float thumbnail_height, float strip_height, float rest_y) {
  return clamp_like_engine(y - wheel * thumbnail_height, rest_y - strip_height + thumbnail_height, rest_y);
}

std::optional<int> selection(float strip_height, float y, float rest_y, float thumbnail_height) {
  // Written as a negated comparison so that a NaN height is refused along with zero and negative
  // ones.
  if (!(thumbnail_height > 0.0f)) return std::nullopt;
  // The 0.1 absorbs rounding: a quotient of 1.99 becomes 2.09 and selects 2 instead of 1.
  const float index = (strip_height - y - rest_y) / thumbnail_height + 0.1f;
  if (!std::isfinite(index) || index <= static_cast<float>(INT_MIN) || index >= static_cast<float>(INT_MAX))
    return std::nullopt;
  return static_cast<int>(index);  // truncates toward zero
}

}  // namespace game::paint
