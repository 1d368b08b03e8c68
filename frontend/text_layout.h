#pragma once
// Lays out UI text in its rectangle: lines broken at '\n' and, when a line is wider than the
// rectangle, at the last space that fits (a single word wider than the rectangle runs past
// its edge); the block of lines placed by the text's alignment. Text is never cut off at the
// rectangle's edges.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/font.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_widget.h"

namespace frontend {

// One glyph to draw: its box in screen pixels (origin lower-left, y up) and the atlas
// texture coordinates at the box's min and max corners.
struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uv_min{0.0f}, uv_max{0.0f};
};

struct TextBlock {
  Font::Atlas* atlas = nullptr;  // the atlas the quads sample; nullptr when nothing is drawn
  std::vector<GlyphQuad> quads;
  int lines = 0;
  glm::vec2 size{0.0f};  // width of the widest line and height of the block, pixels
};

// `text` (UTF-8) at an em size of `pixel_size` screen pixels in `rect`. With `wrap` false
// only '\n' breaks lines.
TextBlock layout_text(Font& font, const std::string& text, float pixel_size, const eng::UiRect& rect,
                      eng::TextAlignment alignment, bool wrap = true);

}  // namespace frontend
