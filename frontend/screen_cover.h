#pragma once
// Plain panels over the whole window: a screen of the menu, a pause shade. When the UI's first
// items are images of one colour (no texture, nothing cut away) that cover the whole window,
// the window's clear can take them in rather than blending every pixel of the window once per
// panel. An opaque one hides all that lies under it, the 3D view included.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/button_looks.h"
#include "platform/ui/ui_system.h"

namespace frontend {

struct ScreenCovers {
  size_t items = 0;               // leading draw items the colours stand for
  std::vector<glm::vec4> colors;  // the panels' colours as drawn (button tints applied), bottom first
};

// The run of plain whole-window panels at the start of `items` on a screen of `screen`
// pixels; items that draw nothing (colour alpha 0) within the run belong to it.
ScreenCovers leading_covers(const std::vector<eng::UiSystem::DrawItem>& items,
                            const std::unordered_map<const eng::UiGraphic*, ButtonState>& looks, glm::vec2 screen);

// `base` (an opaque colour) with `covers` blended over it in order, each step rounded to the
// 8 bits a channel of the window's pixels, as the blending of the panels themselves leaves it.
glm::vec4 fold_covers(glm::vec4 base, const std::vector<glm::vec4>& covers);

}  // namespace frontend
