/*
 * Keeps a pixel buffer in step with its size and with the record of what changed. The sides are
 * settled at construction, and bad input is logged, then clamped or dropped. Writes made here pass
 * through changed(), which raises the revision and widens the dirty region.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace eng {

namespace {
int checked_side(int side, const char* which) {
  if (side <= 0) {
    log_warning(std::string("texture ") + which + " " + std::to_string(side) + " is not positive; using 1");
    return 1;
  }
  if (side > Texture::kMaxSide) {
    log_warning(std::string("texture ") + which + " " + std::to_string(side) + " is above " +
                std::to_string(Texture::kMaxSide) + "; using " + std::to_string(Texture::kMaxSide));
    return Texture::kMaxSide;
  }
  return side;
}
}  // namespace

Texture::Texture(int width, int height, Rgba8 fill)
    : width_(checked_side(width, "width")), height_(checked_side(height, "height")) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
  // Set directly rather than through changed(), so the revision stays at its starting value of 1.
  dirty_region_ = whole();
}

std::shared_ptr<Texture> Texture::make_render_target(int width, int height) {
  auto t = std::make_shared<Texture>(width, height, Rgba8(0, 0, 0, 0));
  t->render_target_ = true;
  return t;
}

std::shared_ptr<Texture> Texture::clone() const {
  auto t = std::make_shared<Texture>(width_, height_);
  t->render_target_ = render_target_;
  // The new texture is already dirty over its whole area, so this copy needs no call to changed().
  t->pixels_ = pixels_;
  return t;
}

Rgba8 Texture::pixel(int x, int y) const {
  if (!contains(x, y)) {
    log_warning("texture pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                std::to_string(width_) + " x " + std::to_string(height_) + "; reading the nearest edge pixel");
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::set_pixel(int x, int y, Rgba8 value) {
  if (!contains(x, y)) {
    log_warning("texture pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                std::to_string(width_) + " x " + std::to_string(height_) + "; nothing written");
    return;
  }
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = value;
  // The far edges are exclusive: pixel (3, 5) gives {3, 5, 4, 6}, one pixel wide and high.
  changed({x, y, x + 1, y + 1});
}

void Texture::set_pixels(std::vector<Rgba8> pixels) {
  // Equal sizes keep the index arithmetic of pixel and set_pixel inside the buffer.
  if (pixels.size() != pixels_.size()) {
    log_warning("texture buffer of " + std::to_string(pixels.size()) + " pixels does not fit " +
                std::to_string(width_) + " x " + std::to_string(height_) + "; ignored");
    return;
  }
  pixels_ = std::move(pixels);
  changed(whole());
}

void Texture::fill(Rgba8 value) {
  std::fill(pixels_.begin(), pixels_.end(), value);
  changed(whole());
}

void Texture::mark_changed(PixelRect region) {
  // Clipping can leave a rectangle inverted: {-5, 0, -1, 4} becomes {0, 0, -1, 4}, which counts as
  // empty, so the revision stays put.
  region = region.clipped(width_, height_);
  if (!region.empty()) changed(region);
}

}  // namespace eng
