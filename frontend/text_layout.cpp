/*
 * Turns a string into positioned glyph boxes and keeps the results between frames. layout_text
 * decodes the text, has break_lines split it in the atlas's own units, then scales, aligns and
 * places each line in screen pixels. TextLayoutCache wraps this with one entry per owner, marks
 * entries as they are asked for, and drops the unmarked ones in end_frame, which therefore belongs
 * after all of a frame's layout calls.
 */
#include "frontend/text_layout.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

struct Line {
  size_t begin = 0, end = 0;  // characters [begin, end), trailing blanks excluded
  float width = 0;
};

bool blank(uint32_t c) { return c == ' ' || c == '\t'; }

// The width of characters [begin, end) at the atlas's size.
float measure(const Font& font, const Font::Atlas& atlas, const std::vector<uint32_t>& cs, size_t begin, size_t end) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) {
    w += font.glyph(atlas, cs[i]).advance;
    // Kerning counts only between characters inside the range, just as layout_text applies it, so
    // the measured width agrees with the placed glyphs.
    if (i + 1 < end) w += font.kerning(atlas, cs[i], cs[i + 1]);
  }
  return w;
}

std::vector<Line> break_lines(const Font& font, const Font::Atlas& atlas, const std::vector<uint32_t>& cs,
                              float max_width, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  const size_t n = cs.size();
  // Running up to and including n gives a final '\n' its empty line: "a\n" makes two lines.
  while (start <= n) {
    size_t para_end = start;
    while (para_end < n && cs[para_end] != '\n') ++para_end;
    // Break the paragraph [start, para_end) into lines.
    size_t line_start = start;
    while (true) {
      size_t end = para_end;
      // A width of zero or less turns wrapping off.
      if (wrap && max_width > 0 && measure(font, atlas, cs, line_start, end) > max_width) {
        // The last blank after which the line still fits; none: the first blank after a word.
        size_t best = 0;
        bool found = false;
        for (size_t i = line_start + 1; i < para_end; ++i) {
          // Only the first blank after a word is a candidate, so a run of blanks counts once. If
          // five characters fit, "aa bb cc" is measured up to 2 and 5, both fit, and the line ends
          // at 5.
          if (!blank(cs[i]) || blank(cs[i - 1])) continue;
          if (measure(font, atlas, cs, line_start, i) <= max_width) {
            best = i;
            found = true;
          } else {
            if (!found) {
              best = i;
              found = true;
            }
            break;
          }
        }
        if (found) end = best;
      }
      // Trailing blanks are left out of the width, or they would shift centred and right-aligned
      // lines.
      size_t trimmed = end;
      while (trimmed > line_start && blank(cs[trimmed - 1])) --trimmed;
      lines.push_back(Line{line_start, trimmed, measure(font, atlas, cs, line_start, trimmed)});
      if (end >= para_end) break;
      line_start = end;
      while (line_start < para_end && blank(cs[line_start])) ++line_start;
      // Blanks at the end of a paragraph don't make an empty line of their own.
      if (line_start >= para_end) break;
    }
    start = para_end + 1;
  }
  return lines;
}

}  // namespace

TextBlock layout_text(Font& font, const std::string& text, float pixel_size, const eng::UiRect& rect,
                      eng::TextAlignment alignment, bool wrap) {
  TextBlock block;
  // Written as a negation so that NaN is refused too. The block returned has no atlas, which
  // callers must check before drawing.
  if (text.empty() || !(pixel_size > 0.0f) || !std::isfinite(pixel_size)) return block;
  Font::Atlas& atlas = font.atlas(static_cast<int>(std::lround(pixel_size)));
  block.atlas = &atlas;
  // The atlas may be smaller than asked (very large text): scale its measures up.
  const float k = pixel_size / static_cast<float>(atlas.pixel_size);
  const std::vector<uint32_t> cs = decode_utf8(text);
  // The rectangle's width is divided by k because lines are measured in atlas units: 300 pixels at
  // k 1.5 leave room for 200.
  const std::vector<Line> lines = break_lines(font, atlas, cs, rect.size().x / k, wrap);
  const float line_height = atlas.line_height() * k;
  block.lines = static_cast<int>(lines.size());
  block.size.y = line_height * static_cast<float>(lines.size());
  for (const Line& l : lines) block.size.x = std::max(block.size.x, l.width * k);

  // The value counts row by row: 5 gives column 2 and row 1, right and middle.
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + block.size.y * 0.5f;
  if (row == 2) top = rect.min.y + block.size.y;

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float width = l.width * k;
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - width * 0.5f;
    if (column == 2) x = rect.max.x - width;
    // Whole pixels keep the glyphs crisp.
    x = std::round(x);
    // y points up, so lines step downwards: with top 100, ascent 16 and line height 20 the
    // baselines are 84 and 64.
    const float baseline = std::round(top - atlas.ascent * k - line_height * static_cast<float>(li));
    for (size_t i = l.begin; i < l.end; ++i) {
      const Font::Glyph& g = font.glyph(atlas, cs[i]);
      // A glyph with an empty box, such as a space, gets no quad but still moves x on.
      if (g.max.x > g.min.x && g.max.y > g.min.y)
        block.quads.push_back(GlyphQuad{
            {x + g.min.x * k, baseline + g.min.y * k}, {x + g.max.x * k, baseline + g.max.y * k}, g.uv_min, g.uv_max});
      x += g.advance * k;
      if (i + 1 < l.end) x += font.kerning(atlas, cs[i], cs[i + 1]) * k;
    }
  }
  return block;
}

const TextBlock& TextLayoutCache::layout(Font& font, const void* owner, const std::string& text, float pixel_size,
                                         const eng::UiRect& rect, eng::TextAlignment alignment, bool wrap) {
  // A new entry has a null font, so it never passes for a kept one. The reference returned lasts
  // until this owner is laid out again or end_frame drops the entry.
  Entry& e = entries_[owner];
  e.used = true;
  const bool same = e.font == &font && e.text == text && e.pixel_size == pixel_size && e.rect.min == rect.min &&
                    e.rect.max == rect.max && e.alignment == alignment && e.wrap == wrap;
  if (same && !e.block.atlas) return e.block;  // nothing to draw, and no atlas to go stale
  if (same) {
    // Asking the font for the atlas again also keeps it among the recently used.
    const Font::Atlas& atlas = font.atlas(static_cast<int>(std::lround(pixel_size)));
    // The address alone is not enough, as a new atlas may sit where a dropped one was; the serial
    // tells them apart. The kept pointer is compared but not followed.
    if (&atlas == e.block.atlas && atlas.serial == e.atlas_serial) return e.block;
  }
  e.font = &font;
  e.text = text;
  e.pixel_size = pixel_size;
  e.rect = rect;
  e.alignment = alignment;
  e.wrap = wrap;
  e.block = layout_text(font, text, pixel_size, rect, alignment, wrap);
  e.atlas_serial = e.block.atlas ? e.block.atlas->serial : 0;
  ++layouts_;
  return e.block;
}

void TextLayoutCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace frontend
