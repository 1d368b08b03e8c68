// The paint colour rules: lit highlights, the tint target by name and scene, the colour table.
#include <gtest/gtest.h>

#include <vector>

#include "game/shop/paint_rules.h"

namespace {

using namespace game::shop;

// The range goes past both ends of the six highlights, so -1, 0, 7 and 8 check that a choice
// outside 1 to 6 lights nothing.
TEST(Highlight, OnlyTheChosenOneIsLit) {
  for (int chosen = -1; chosen <= 8; ++chosen) {
    int lit = 0;
    for (size_t i = 0; i < 6; ++i) {
      const bool on = highlight_lit(chosen, i);
      lit += on ? 1 : 0;
      // Highlights count from 0 and chosen colours from 1: with 3 chosen, only i = 2 may be lit.
      EXPECT_EQ(on, static_cast<int>(i) + 1 == chosen) << "colour " << chosen << ", highlight " << i;
    }
    EXPECT_EQ(lit, chosen >= 1 && chosen <= 6 ? 1 : 0) << chosen;
  }
}

TEST(TintTarget, FirstMatchingRule) {
  struct Case {
    const char* object;
    const char* scene;
    TintTarget target;
  };
  // The order of the rules shows in healthImagePainFadeObj, which carries both names and must
  // become the overlay, not the health image. HealthImage with a capital H falls through to
  // Material, so the match is case-sensitive.
  const Case cases[] = {
      {"PainFadeObj", "PaintballArea01", TintTarget::ScreenOverlay},
      {"PainFadeObj (1)", "Menu", TintTarget::ScreenOverlay},
      {"healthImage", "PaintballArea02", TintTarget::HealthImage},
      {"healthImagePainFadeObj", "Menu", TintTarget::ScreenOverlay},
      {"healthImage", "Menu", TintTarget::HealthImage},
      {"PaintPreview", "Menu", TintTarget::MenuImage},
      {"PaintPreview", "MainMenu", TintTarget::MenuImage},
      {"Gun", "PaintballArea01", TintTarget::Material},
      {"Gun", "tutorial", TintTarget::Material},
      {"HealthImage", "PaintballArea01", TintTarget::Material},
  };
  for (const Case& c : cases) EXPECT_EQ(tint_target(c.object, c.scene), c.target) << c.object << " in " << c.scene;
}

TEST(PaintColour, IndexedDirectlyByTheSavedNumber) {
  // Unlike the highlights, the saved number is not shifted by one: 2 gives the third entry, and 3,
  // -1 or an empty table give no colour.
  const std::vector<glm::vec4> colors = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
  EXPECT_EQ(paint_colour(colors, 0), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(paint_colour(colors, 1), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(paint_colour(colors, 2), glm::vec4(0, 0, 1, 1));
  EXPECT_FALSE(paint_colour(colors, 3));
  EXPECT_FALSE(paint_colour(colors, -1));
  EXPECT_FALSE(paint_colour({}, 0));
}

}  // namespace
