#pragma once
// A TrueType font (stb_truetype) rasterised into glyph atlases, one per pixel size: Latin-1
// and a few common punctuation marks; any other character is drawn as '?'. Sizes are the
// em size in pixels, as UI font sizes are. Atlases are made on first use and the least
// recently used are dropped when many sizes are in use (a window being resized).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

class Font {
 public:
  // Largest size rasterised, in pixels; larger text is drawn from this size, scaled up.
  static constexpr int kMaxPixelSize = 160;
  // Atlases kept at most.
  static constexpr size_t kMaxAtlases = 12;

  struct Glyph {
    // The glyph's box relative to the pen on the baseline, pixels, y up.
    glm::vec2 min{0.0f}, max{0.0f};
    // Atlas texture coordinates at those two corners (t counted from the atlas's first row).
    glm::vec2 uv_min{0.0f}, uv_max{0.0f};
    float advance = 0;  // pixels
  };

  struct Atlas {
    int pixel_size = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;                // width × height, first row first, 0..255
    float ascent = 0, descent = 0, line_gap = 0;  // pixels; descent is negative
    std::unordered_map<uint32_t, Glyph> glyphs;
    float kerning_scale = 0;  // font units to pixels
    // The front end's texture for this atlas (0: none yet); released through the font's
    // release hook when the atlas is dropped.
    uint32_t gpu_texture = 0;
    uint64_t last_used = 0;
    uint64_t serial = 0;  // tells this atlas from one made later at the same address
    float line_height() const { return ascent - descent + line_gap; }
  };

  // Reads a TrueType file. nullptr, after one warning line, when it cannot be read or is not
  // a font.
  static std::unique_ptr<Font> load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The atlas of `pixel_size` (clamped to 1..kMaxPixelSize), made on first use.
  Atlas& atlas(int pixel_size);
  // The glyph of a character in an atlas ('?' for one the atlas lacks).
  const Glyph& glyph(const Atlas& atlas, uint32_t codepoint) const;
  // Extra advance between two characters, pixels of `atlas`'s size.
  float kerning(const Atlas& atlas, uint32_t left, uint32_t right) const;

  // Called with an atlas's gpu_texture when the atlas is dropped (or the font destroyed).
  void set_release_hook(std::function<void(uint32_t)> hook) { release_ = std::move(hook); }
  // Forgets every atlas's texture, so the next use makes it again from the coverage kept
  // here; with `release`, each goes through the release hook first (its context still lives).
  void drop_gpu_textures(bool release);

 private:
  Font() = default;
  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
  std::function<void(uint32_t)> release_;
  uint64_t uses_ = 0;
  uint64_t atlases_made_ = 0;
};

// The characters of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> decode_utf8(const std::string& text);

}  // namespace frontend
