#pragma once
// A texture: width × height RGBA8 pixels kept on the CPU. Paint is written straight into the
// pixels; the front end re-uploads a texture whose dirty flag is set and then clears it. A
// render target is a texture a camera draws into, as opposed to a plain 2D texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/color.h"

namespace eng {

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

  // Counts every change of the pixels (starts at 1). The dirty flag is set by every change
  // and by construction; the front end clears it once it has uploaded the pixels.
  uint64_t revision() const { return revision_; }
  bool dirty() const { return dirty_; }
  void clear_dirty() { dirty_ = false; }

 private:
  void changed() {
    ++revision_;
    dirty_ = true;
  }
  int width_ = 1;
  int height_ = 1;
  bool render_target_ = false;
  std::vector<Rgba8> pixels_;
  uint64_t revision_ = 1;
  bool dirty_ = true;
};

}  // namespace eng
