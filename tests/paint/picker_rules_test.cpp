// The decal picker's arithmetic: the wheel's move of the strip with its clamp both ways, and
// the selection formula truncated toward zero.
#include <gtest/gtest.h>

#include "game/paint/picker_rules.h"

namespace {

using namespace game::paint;

TEST(PickerRules, TheWheelMovesTheStripOneThumbnailPerNotchWithinItsRange) {
  // H = 1000, minY = 500, height = 100: the strip moves between -400 and 500.
  struct Case {
    float y, wheel, expected;
  };
  const Case cases[] = {
      {500, 1, 400},                    // one notch away: down one thumbnail
      {400, -1, 500},                   // one notch back: up one
      {500, -1, 500},                   // never above minY
      {-350, 1, -400},                  // never below minY - H + height
      {-400, 3, -400}, {0, 0.5f, -50},  // half a notch, half a thumbnail
      {200, -12, 500},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(scrolled_position(c.y, c.wheel, 100, 1000, 500), c.expected) << c.y << " + " << c.wheel;
  // A strip shorter than one thumbnail has no range: the lower bound wins, as in the engine.
  EXPECT_FLOAT_EQ(scrolled_position(80, 0, 100, 50, 80), 130);
  EXPECT_FLOAT_EQ(clamp_like_engine(5, 10, 0), 10);
}

TEST(PickerRules, TheSelectionCountsThumbnailsFromTheRestPosition) {
  struct Case {
    float strip, y, rest, height;
    int expected;
  };
  const Case cases[] = {
      {1000, 500, 500, 100, 0},                              // at rest: the last thumbnail
      {1000, 400, 500, 100, 1},  {1000, -400, 500, 100, 9},  // fully scrolled down
      {1000, 455, 500, 100, 0},                              // 0.45 + 0.1 truncates to 0
      {1000, 395, 500, 100, 1},                              // 0.95 + 0.1 = 1.15
      {1000, 600, 500, 100, 0},                              // above the rest: -1 + 0.1 truncates toward zero, to 0...
      {1000, 700, 500, 100, -1},                             // ...and -2 + 0.1 to -1
      {800, 500, 500, 100, -1},                              // H below 2 x minY shifts the indices: -2 + 0.1
      {500, 250, 250, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "H " << c.strip << ", y " << c.y << ", minY " << c.rest);
    const auto picked = selection(c.strip, c.y, c.rest, c.height);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, c.expected);
  }
  EXPECT_FALSE(selection(1000, 500, 500, 0).has_value()) << "no thumbnail height, no selection";
}

}  // namespace
