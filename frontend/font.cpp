/*
 * Turns a TrueType file into glyph atlases, bitmaps holding a fixed set of characters at one pixel
 * size, and decodes UTF-8 into the codepoints used to look glyphs up. load() keeps the file's
 * bytes for the font's whole life, because the stb_truetype state points into them. atlas() then
 * finds or rasterises a size, and glyph() and kerning() read from the atlas it returned. Making a
 * new size may drop an old atlas, so a reference from atlas() should not be held across later
 * calls for other sizes.
 */
#include "frontend/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/engine/log.h"

namespace frontend {

// Defined here so that font.h needs no stb header; the destructor must stay in this file too, as
// unique_ptr needs the complete type to delete it.
struct Font::Info {
  stbtt_fontinfo font;
};

namespace {

// Punctuation beyond Latin-1 that game texts use.
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122};
constexpr int kExtraCount = static_cast<int>(sizeof(kExtraCodepoints) / sizeof(kExtraCodepoints[0]));

}  // namespace

// A bad sequence costs one byte, not its whole length, so decoding picks up at the next valid
// character: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
std::vector<uint32_t> decode_utf8(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= n || (s[i + static_cast<size_t>(k)] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (s[i + static_cast<size_t>(k)] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::unique_ptr<Font> Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::log_warning("window: cannot read the font " + path + "; texts are not drawn");
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->info_ = std::make_unique<Info>();
  const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  // stb keeps a pointer into data_ rather than a copy, so data_ must not change after this.
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
    eng::log_warning("window: " + path + " is not a TrueType font; texts are not drawn");
    return nullptr;
  }
  return font;
}

Font::~Font() { drop_gpu_textures(true); }

void Font::drop_gpu_textures(bool release) {
  for (auto& [size, atlas] : atlases_) {
    // Without `release` the handles are only zeroed, for a context that has already taken its
    // textures with it.
    if (release && release_ && atlas->gpu_texture) release_(atlas->gpu_texture);
    atlas->gpu_texture = 0;
  }
}

Font::Atlas& Font::atlas(int pixel_size) {
  // Clamped before the lookup, so sizes 160 and 200 share one atlas.
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  ++uses_;
  if (auto it = atlases_.find(pixel_size); it != atlases_.end()) {
    it->second->last_used = uses_;
    return *it->second;
  }
  // Room is made before the new atlas is built, so the map never exceeds kMaxAtlases.
  if (atlases_.size() >= kMaxAtlases) {
    auto oldest = std::min_element(atlases_.begin(), atlases_.end(), [](const auto& a, const auto& b) {
      return a.second->last_used < b.second->last_used;
    });
    if (release_ && oldest->second->gpu_texture) release_(oldest->second->gpu_texture);
    atlases_.erase(oldest);
  }

  auto atlas = std::make_unique<Atlas>();
  atlas->pixel_size = pixel_size;
  atlas->last_used = uses_;
  atlas->serial = ++atlases_made_;
  const stbtt_fontinfo& info = info_->font;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixel_size));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->ascent = static_cast<float>(ascent) * scale;
  atlas->descent = static_cast<float>(descent) * scale;
  atlas->line_gap = static_cast<float>(gap) * scale;
  atlas->kerning_scale = scale;

  // Printable ASCII, printable Latin-1, and the extras.
  std::vector<stbtt_packedchar> ascii(95), latin(96), extra(kExtraCount);
  stbtt_pack_range ranges[3] = {};
  // STBTT_POINT_SIZE makes the packer measure by the em, matching `scale` above; a plain number
  // would mean ascent-to-descent height, and glyphs would disagree with the line metrics.
  ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(pixel_size));
  ranges[0].first_unicode_codepoint_in_range = 32;
  ranges[0].num_chars = 95;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1].font_size = ranges[0].font_size;
  ranges[1].first_unicode_codepoint_in_range = 160;
  ranges[1].num_chars = 96;
  ranges[1].chardata_for_range = latin.data();
  ranges[2].font_size = ranges[0].font_size;
  ranges[2].array_of_unicode_codepoints = const_cast<int*>(kExtraCodepoints);
  ranges[2].num_chars = kExtraCount;
  ranges[2].chardata_for_range = extra.data();

  // A first guess at the side from about 120 cells: size 16 gives 20 * 20 * 120 = 48000, so 256
  // (65536 pixels).
  int side = 128;
  const int cell = pixel_size + 4;
  while (side * side < cell * cell * 120 && side < 4096) side *= 2;
  // Doubles until everything fits or the side reaches 4096, starting each try from a blank bitmap.
  for (;; side *= 2) {
    atlas->width = atlas->height = side;
    atlas->coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas->coverage.data(), side, side, 0, 1, nullptr)) break;
    const int packed = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges, 3);
    stbtt_PackEnd(&pack);
    if (packed || side >= 4096) break;
  }

  const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
  auto add = [&](uint32_t cp, const stbtt_packedchar& c) {
    Glyph g;
    // stb's y runs down and the pen's runs up, so top and bottom swap: yoff -12 and yoff2 3 become
    // a box from -3 to 12. The texture rows swap likewise.
    g.min = {c.xoff, -c.yoff2};
    g.max = {c.xoff2, -c.yoff};
    g.uv_min = {static_cast<float>(c.x0) / w, static_cast<float>(c.y1) / h};
    g.uv_max = {static_cast<float>(c.x1) / w, static_cast<float>(c.y0) / h};
    g.advance = c.xadvance;
    atlas->glyphs.emplace(cp, g);
  };
  for (int i = 0; i < 95; ++i) add(static_cast<uint32_t>(32 + i), ascii[static_cast<size_t>(i)]);
  for (int i = 0; i < 96; ++i) add(static_cast<uint32_t>(160 + i), latin[static_cast<size_t>(i)]);
  for (int i = 0; i < kExtraCount; ++i) add(static_cast<uint32_t>(kExtraCodepoints[i]), extra[static_cast<size_t>(i)]);
  // Tabs and other blanks advance like a space.
  atlas->glyphs.emplace(uint32_t{'\t'}, atlas->glyphs.at(uint32_t{' '}));

  // Taken before the move; the atlas itself stays put on the heap.
  Atlas& ref = *atlas;
  atlases_.emplace(pixel_size, std::move(atlas));
  return ref;
}

const Font::Glyph& Font::glyph(const Atlas& atlas, uint32_t codepoint) const {
  if (auto it = atlas.glyphs.find(codepoint); it != atlas.glyphs.end()) return it->second;
  // '?' is in the ASCII range added to every atlas, so at() finds it.
  return atlas.glyphs.at(uint32_t{'?'});
}

float Font::kerning(const Atlas& atlas, uint32_t left, uint32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
         atlas.kerning_scale;
}

}  // namespace frontend
