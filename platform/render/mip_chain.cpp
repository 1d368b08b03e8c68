/*
 * Averages a texture down into ever smaller levels and refreshes parts of them later. The
 * constructor and update both walk from the largest level to the smallest, and rebuild fills each
 * one from the level just finished, so the order must stay: a level built before its source would
 * average old pixels.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>

namespace eng {

MipChain::MipChain(const Texture& texture) : width0_(texture.width()), height0_(texture.height()) {
  int w = width0_, h = height0_;
  const Rgba8* below = texture.pixels().data();
  int below_w = w, below_h = h;
  while (w > 1 || h > 1) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    Level level{w, h, std::vector<Rgba8>(static_cast<size_t>(w) * static_cast<size_t>(h))};
    // Growing levels_ moves each Level together with its vector's buffer, so the address held in
    // below stays valid.
    levels_.push_back(std::move(level));
    rebuild(below, below_w, below_h, levels_.back(), {0, 0, w, h});
    below = levels_.back().pixels.data();
    below_w = w;
    below_h = h;
  }
}

int MipChain::width(int level) const { return level == 0 ? width0_ : levels_[static_cast<size_t>(level - 1)].width; }

int MipChain::height(int level) const { return level == 0 ? height0_ : levels_[static_cast<size_t>(level - 1)].height; }

void MipChain::rebuild(const Rgba8* below, int below_w, int below_h, Level& to, PixelRect rect) {
  for (int y = rect.y0; y < rect.y1; ++y) {
    // A height of 1 below cuts the block to a single row.
    const int by0 = 2 * y, by1 = std::min(2 * y + 2, below_h);
    for (int x = rect.x0; x < rect.x1; ++x) {
      const int bx0 = 2 * x, bx1 = std::min(2 * x + 2, below_w);
      unsigned sum[4] = {0, 0, 0, 0};
      unsigned n = 0;
      for (int by = by0; by < by1; ++by)
        for (int bx = bx0; bx < bx1; ++bx) {
          const Rgba8 p = below[static_cast<size_t>(by) * static_cast<size_t>(below_w) + static_cast<size_t>(bx)];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
          ++n;
        }
      Rgba8& out = to.pixels[static_cast<size_t>(y) * static_cast<size_t>(to.width) + static_cast<size_t>(x)];
      // Adding n / 2 rounds to the nearest value: 0, 0, 1 and 1 sum to 2, and (2 + 2) / 4 gives 1.
      for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
}

std::vector<PixelRect> MipChain::update(const Texture& texture, PixelRect changed) {
  std::vector<PixelRect> out;
  if (texture.width() != width0_ || texture.height() != height0_) return out;
  PixelRect rect = changed.clipped(width0_, height0_);
  const Rgba8* below = texture.pixels().data();
  int below_w = width0_, below_h = height0_;
  // The start rounds down and the end rounds up: columns 3 up to but not including 6 become 1 up
  // to 3.
  for (Level& level : levels_) {
    // The pixels of this level whose 2 × 2 block meets the changed rectangle below.
    rect = PixelRect{rect.x0 / 2, rect.y0 / 2, (rect.x1 + 1) / 2, (rect.y1 + 1) / 2}.clipped(level.width, level.height);
    if (!rect.empty()) rebuild(below, below_w, below_h, level, rect);
    // Empty rectangles are listed too, so entry i belongs to level i + 1.
    out.push_back(rect);
    below = level.pixels.data();
    below_w = level.width;
    below_h = level.height;
  }
  return out;
}

}  // namespace eng
