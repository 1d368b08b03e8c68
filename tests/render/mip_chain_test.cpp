// Mip levels kept on the CPU: sizes down to 1 × 1, the 2 × 2 box average, and a changed
// region worked out again giving exactly what a rebuild of the whole chain gives.
#include <gtest/gtest.h>

#include "platform/render/mip_chain.h"

namespace {

using eng::MipChain;
using eng::PixelRect;
using eng::Rgba8;
using eng::Texture;

Texture patterned(int w, int h) {
  Texture t(w, h);
  std::vector<Rgba8> px(static_cast<size_t>(w * h));
  for (int i = 0; i < w * h; ++i)
    px[static_cast<size_t>(i)] = Rgba8(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11),
                                       static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i % 7));
  t.set_pixels(px);
  return t;
}

TEST(MipChain, LevelsHalveDownToOnePixelAndAverageTheBlockBelow) {
  const Texture t = patterned(8, 3);
  const MipChain chain(t);
  ASSERT_EQ(chain.level_count(), 4);  // 8 × 3, 4 × 1, 2 × 1, 1 × 1
  EXPECT_EQ(chain.width(1), 4);
  EXPECT_EQ(chain.height(1), 1);
  EXPECT_EQ(chain.width(3), 1);
  EXPECT_EQ(chain.height(3), 1);
  // Level 1 pixel 0: texels (0..1, 0..1) of the texture; the odd third row is left out.
  for (int c = 0; c < 4; ++c) {
    const unsigned sum = t.pixel(0, 0)[c] + t.pixel(1, 0)[c] + t.pixel(0, 1)[c] + t.pixel(1, 1)[c];
    EXPECT_EQ(chain.pixels(1)[0][c], (sum + 2) / 4) << "channel " << c;
  }
  EXPECT_EQ(MipChain(Texture(1, 1)).level_count(), 1);
}

TEST(MipChain, UpdatingAChangedRegionMatchesARebuild) {
  struct Case {
    int w, h;
    PixelRect changed;
  };
  const Case cases[] = {{64, 64, {10, 20, 31, 27}}, {37, 20, {0, 0, 1, 1}}, {37, 20, {35, 18, 37, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Texture t = patterned(c.w, c.h);
    MipChain chain(t);
    auto px = t.writable_pixels();
    for (int y = c.changed.y0; y < c.changed.y1; ++y)
      for (int x = c.changed.x0; x < c.changed.x1; ++x) px[static_cast<size_t>(y * c.w + x)] = Rgba8(250, 10, 90, 200);
    t.mark_changed(c.changed);
    const std::vector<PixelRect> changed = chain.update(t, c.changed);
    const MipChain rebuilt(t);
    ASSERT_EQ(static_cast<int>(changed.size()), chain.level_count() - 1);
    for (int level = 1; level < chain.level_count(); ++level)
      EXPECT_EQ(chain.pixels(level), rebuilt.pixels(level)) << "level " << level;
    if (c.w == 64) {
      // The level-1 pixels above texels 10..30 × 20..26, and nothing wider.
      EXPECT_EQ(changed[0], (PixelRect{5, 10, 16, 14}));
      EXPECT_EQ(changed.back(), (PixelRect{0, 0, 1, 1}));
    }
  }
  // A change in the odd last column of 37 (left out of level 1) changes no level above.
  Texture t = patterned(37, 20);
  MipChain chain(t);
  t.set_pixel(36, 5, Rgba8(0, 0, 0, 0));
  for (const PixelRect& r : chain.update(t, {36, 5, 37, 6})) EXPECT_TRUE(r.empty());
}

}  // namespace
