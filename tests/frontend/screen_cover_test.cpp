// Plain panels over the whole window taken into the window's clear: which of the UI's first
// items count, and the colour the clear takes for them.
#include "frontend/screen_cover.h"

#include <gtest/gtest.h>

#include "platform/ui/image_widget.h"
#include "ui_fixture.h"

namespace {

using frontend::fold_covers;
using frontend::leading_covers;

// Each test places image widgets under one canvas on a 1280 by 720 screen, then hands the UI's
// draw list to leading_covers and checks how many items it takes and which colours it returns.
class Covers : public test::UiFixture {
 protected:
  void SetUp() override { input->set_screen_size(1280, 720); }
  eng::ImageWidget* image(const std::string& name, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
    eng::Object* o = box(name, root, lo, hi);
    auto* w = o->add<eng::ImageWidget>();
    w->color = color;
    return w;
  }
  // The size given here has to match the one set in SetUp, because a panel counts only when it
  // reaches all four edges of it.
  frontend::ScreenCovers covers() { return leading_covers(ui->draw_list(), {}, glm::vec2(1280, 720)); }
  // This initializer runs after the base fixture is built but before SetUp, so the canvas exists
  // before the screen size is set.
  eng::Object* root = canvas();
};

TEST_F(Covers, OnlyPlainPanelsOverTheWholeWindowCount) {
  const glm::vec4 shade(0.05f, 0.08f, 0.12f, 0.85f);
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(eng::ImageWidget&);
    glm::vec2 lo, hi;
    size_t colors;
  };
  const Case cases[] = {
      {"a plain whole-window panel", [](eng::ImageWidget&) {}, {0, 0}, {1280, 720}, 1},
      {"a panel short of the right edge", [](eng::ImageWidget&) {}, {0, 0}, {1279, 720}, 0},
      {"a panel short of the top", [](eng::ImageWidget&) {}, {0, 0}, {1280, 700}, 0},
      {"a panel reaching past the window", [](eng::ImageWidget&) {}, {-10, -10}, {1300, 730}, 1},
      {"a textured panel", [](eng::ImageWidget& w) { w.texture = "touch_button"; }, {0, 0}, {1280, 720}, 0},
      {"a panel half filled",
       [](eng::ImageWidget& w) {
         w.fill_method = eng::FillMethod::Horizontal;
         w.set_fill_amount(0.5f);
       },
       {0, 0},
       {1280, 720},
       0},
      {"a panel filled whole",
       [](eng::ImageWidget& w) {
         w.fill_method = eng::FillMethod::Radial;
         w.set_fill_amount(1.0f);
       },
       {0, 0},
       {1280, 720},
       1},
  };
  for (const Case& c : cases) {
    eng::ImageWidget* w = image("Panel", c.lo, c.hi, shade);
    c.change(*w);
    const frontend::ScreenCovers got = covers();
    EXPECT_EQ(got.colors.size(), c.colors) << c.what;
    // With a single panel in the draw list the two counts agree; the next test has a list where
    // they differ.
    EXPECT_EQ(got.items, c.colors) << c.what;
    if (!got.colors.empty()) {
      EXPECT_EQ(got.colors[0], shade) << c.what;
    }
    // Every case adds its panel to the same canvas. Left active, the plain panel of the first case
    // would still be counted in the second, which expects 0.
    w->object().set_active(false);  // out of the draw list for the next case
  }
}

TEST_F(Covers, TheRunStopsAtTheFirstItemThatIsNoPanelAndKeepsInvisibleOnesInside) {
  image("Back", {0, 0}, {1280, 720}, {0, 0, 0, 1});
  // Alpha 0 makes this item invisible, so although it is only 10 by 10 it neither ends the run nor
  // adds a colour: 3 items, 2 colours.
  image("Nothing", {0, 0}, {10, 10}, {1, 1, 1, 0});
  image("Shade", {0, 0}, {1280, 720}, {0, 0, 0, 0.5f});
  image("Button", {100, 100}, {300, 200}, {1, 0.5f, 0, 1});
  // This panel would count by itself, but it comes after the button that ended the run, so the
  // colours stay at 2.
  image("Over", {0, 0}, {1280, 720}, {0, 0, 0, 0.5f});
  const frontend::ScreenCovers got = covers();
  ASSERT_EQ(got.colors.size(), 2u);
  EXPECT_EQ(got.items, 3u) << "the invisible item between the two panels goes with them";
  EXPECT_EQ(got.colors[1], glm::vec4(0, 0, 0, 0.5f));
}

// The clear colour equals what blending the panels over the cleared window leaves in its 8-bit
// pixels: the colour steps below are those of the window's pixels.
TEST(FoldCovers, GivesWhatBlendingThePanelsOverTheClearLeaves) {
  auto bytes = [](glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); };
  struct Case {
    const char* what;
    glm::vec4 base;
    std::vector<glm::vec4> covers;
    glm::ivec3 expected;
  };
  // The alpha is rounded to 8 bits too: 0.5 becomes 128 of 255, which leaves 255 * 127/255 = 127
  // of white, and a second shade leaves 127 * 127/255 = 63.2, so 63. Unrounded halves would give
  // 128 and 64 here.
  const Case cases[] = {
      {"no panel: the clear itself", {0.19f, 0.30f, 0.47f, 1}, {}, {48, 77, 120}},
      {"an opaque panel hides the clear", {0.19f, 0.30f, 0.47f, 1}, {{1, 0, 0, 1}}, {255, 0, 0}},
      {"half a black shade halves it", {1, 1, 1, 1}, {{0, 0, 0, 0.5f}}, {127, 127, 127}},
      // 0.85 is 217 of 255; red: 13 * 217/255 + 48 * 38/255 = 11.06 + 7.15.
      {"a menu screen over the sky", {0.19f, 0.30f, 0.47f, 1}, {{0.05f, 0.08f, 0.12f, 0.85f}}, {18, 28, 44}},
      {"two shades in turn", {1, 1, 1, 1}, {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}}, {63, 63, 63}},
  };
  for (const Case& c : cases) {
    const glm::vec4 got = fold_covers(c.base, c.covers);
    EXPECT_EQ(bytes(got), c.expected) << c.what;
    EXPECT_EQ(got.a, 1.0f) << c.what;
  }
}

}  // namespace
