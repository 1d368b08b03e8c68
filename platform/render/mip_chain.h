#pragma once
// The smaller copies of a texture (its mip levels) kept on the CPU, so that when paint changes
// one rectangle of a texture only that rectangle of every level is worked out again and sent
// to the GPU, instead of rebuilding the whole chain. Level 0 is the texture itself; level l is
// max(1, width >> l) × max(1, height >> l), each pixel the rounded average of the 2 × 2 block
// below it (a side of 1 below gives a 2 × 1 or 1 × 2 block; an odd side's last row or column
// is left out), the box filter GPUs use for their own mipmaps.

#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace eng {

class MipChain {
 public:
  // Levels 1 and up of `texture` (nothing for a 1 × 1 texture).
  explicit MipChain(const Texture& texture);

  int level_count() const { return static_cast<int>(levels_.size()) + 1; }  // level 0 included
  int width(int level) const;
  int height(int level) const;
  // Pixels of level 1 and up, bottom row first (level 0 is the texture's own buffer).
  const std::vector<Rgba8>& pixels(int level) const { return levels_[static_cast<size_t>(level - 1)].pixels; }

  // Works out again the part of every level above `changed` (a rectangle of level 0 that now
  // holds new pixels) from `texture`, which must have the size the chain was made for.
  // Returns, per level from 1 up, the rectangle of that level that changed.
  std::vector<PixelRect> update(const Texture& texture, PixelRect changed);

 private:
  struct Level {
    int width = 1, height = 1;
    std::vector<Rgba8> pixels;
  };
  // Rebuilds `rect` of level `to` (1 and up) from the level below it.
  void rebuild(const Rgba8* below, int below_width, int below_height, Level& to, PixelRect rect);

  int width0_ = 1, height0_ = 1;
  std::vector<Level> levels_;
};

}  // namespace eng
