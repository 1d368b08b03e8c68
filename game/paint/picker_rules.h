#pragma once
// The decal picker's arithmetic: how far the wheel moves the thumbnail strip, and which
// thumbnail a strip position selects. Heights and positions are the strip's vertical screen
// position and rectangle heights in pixels.

#include <optional>

namespace game::paint {

// The engine's clamp, as the picker uses it: below `lo` gives `lo`, else above `hi` gives
// `hi` (so `lo` wins when the range is empty: a strip shorter than one thumbnail).
float clamp_like_engine(float value, float lo, float hi);

// The strip's new vertical position after a wheel delta of `wheel` notches: one thumbnail
// height down per notch away from the user, between minY − H + height and minY.
float scrolled_position(float y, float wheel, float thumbnail_height, float strip_height, float rest_y);

// The selected index, counted from the end of the thumbnail list:
// (H − y′ − minY) / height + 0.1, truncated toward zero. Nothing for a height that is not
// positive or a result outside the integers.
std::optional<int> selection(float strip_height, float y, float rest_y, float thumbnail_height);

}  // namespace game::paint
