#pragma once
// Lays out UI text in its rectangle: lines broken at '\n' and, when a line is wider than the
// rectangle, at the last space that fits (a single word wider than the rectangle runs past
// its edge); the block of lines placed by the text's alignment. Text is never cut off at the
// rectangle's edges.

#include <cstdint>
#include <string>
#include <unordered_map>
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

// Laid-out texts kept from frame to frame, one per thing that shows a text (a text widget):
// a text is laid out again only when its words, size, rectangle, alignment or wrapping
// change, or when the atlas it was laid out in has since been dropped by the font.
class TextLayoutCache {
 public:
  // What layout_text gives for these arguments; `owner` names the thing the text belongs to.
  const TextBlock& layout(Font& font, const void* owner, const std::string& text, float pixel_size,
                          const eng::UiRect& rect, eng::TextAlignment alignment, bool wrap = true);
  // Forgets the texts not asked for since the last call (a widget gone or hidden).
  void end_frame();
  size_t size() const { return entries_.size(); }
  // How many times a text was laid out rather than taken as kept.
  uint64_t layouts() const { return layouts_; }

 private:
  struct Entry {
    const Font* font = nullptr;
    std::string text;
    float pixel_size = 0;
    eng::UiRect rect;
    eng::TextAlignment alignment{};
    bool wrap = true;
    uint64_t atlas_serial = 0;
    TextBlock block;
    bool used = false;
  };
  std::unordered_map<const void*, Entry> entries_;
  uint64_t layouts_ = 0;
};

}  // namespace frontend
