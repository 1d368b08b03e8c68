#pragma once
// A texture: width × height RGBA8 pixels kept on the CPU. Paint is written straight into the
// pixels; the front end re-uploads a texture whose dirty flag is set and then clears it, and
// the dirty region tells it which part changed, so a splat costs an upload of its own
// rectangle only. A render target is a texture a camera draws into, as opposed to a plain 2D
// texture.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/color.h"

namespace eng {

// A rectangle of pixels: columns x0 to x1 - 1 and rows y0 to y1 - 1 (row 0 the bottom row).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return empty() ? 0 : x1 - x0; }
  int height() const { return empty() ? 0 : y1 - y0; }
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect clipped(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
  }
  bool operator==(const PixelRect&) const = default;
};

class Texture {
 public:
  static constexpr const char* kAssetKind = "texture";
  // Largest width or height accepted, in pixels.
  static constexpr int kMaxSide = 8192;

  // A plain 2D texture of `width` × `height` pixels, every pixel `fill`. A side that is not
  // positive (or above kMaxSide) logs a warning and becomes 1 (or kMaxSide).
  Texture(int width, int height, Rgba8 fill = Rgba8(255, 255, 255, 255));
  // A render target of that size, transparent black until a camera draws into it.
  static std::shared_ptr<Texture> make_render_target(int width, int height);
  // A copy with its own pixels (same size and kind), dirty so that it gets uploaded.
  std::shared_ptr<Texture> clone() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool is_render_target() const { return render_target_; }

  // Pixel (x, y) in pixels, (0, 0) the bottom-left pixel (texture coordinate v = 0 is the
  // bottom row). Outside the texture: a warning, and the nearest edge pixel is read.
  Rgba8 pixel(int x, int y) const;
  // Writes one pixel. Outside the texture: a warning, and nothing is written.
  void set_pixel(int x, int y, Rgba8 value);
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The whole buffer, row by row from the bottom row, width × height entries.
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  // Replaces the whole buffer. A buffer of another size logs a warning and is ignored.
  void set_pixels(std::vector<Rgba8> pixels);
  void fill(Rgba8 value);

  // Bulk writes (paint): write straight into the buffer (row by row from the bottom row,
  // width() pixels a row), then report the rectangle written with mark_changed, which counts
  // as a change (an empty rectangle changes nothing; the rectangle is clipped to the texture).
  std::span<Rgba8> writable_pixels() { return pixels_; }
  void mark_changed(PixelRect region);

  // Counts every change of the pixels (starts at 1). The dirty flag is set by every change
  // and by construction; the front end clears it once it has uploaded the pixels.
  uint64_t revision() const { return revision_; }
  bool dirty() const { return dirty_; }
  // The pixels changed since the dirty flag was last cleared (the whole texture after
  // construction, set_pixels or fill); empty while the flag is clear.
  PixelRect dirty_region() const { return dirty_region_; }
  void clear_dirty() {
    dirty_ = false;
    dirty_region_ = {};
  }

 private:
  void changed(PixelRect region) {
    ++revision_;
    dirty_ = true;
    dirty_region_ = dirty_region_.united(region);
  }
  PixelRect whole() const { return {0, 0, width_, height_}; }
  int width_ = 1;
  int height_ = 1;
  bool render_target_ = false;
  std::vector<Rgba8> pixels_;
  uint64_t revision_ = 1;
  bool dirty_ = true;
  PixelRect dirty_region_;
};

}  // namespace eng
