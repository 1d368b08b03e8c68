// Button looks: which graphic a button tints, and when it looks hovered, pressed or greyed.
#include "frontend/button_looks.h"
#include "ui_fixture.h"

namespace {

using frontend::ButtonState;
using frontend::PointerLook;

// Checks how pointer state turns into the look of a button's graphic. Each fixture test describes
// the pointer in a PointerLook and gets back a map from graphic to state, in which a graphic
// without an entry keeps its normal look. Greyed wins over pressed, and a press elsewhere
// suppresses hovering. The last test covers the step after that, from state to colour.
class Looks : public test::UiFixture {
 protected:
  // Play spans y 100 to 200 and Shop 300 to 400, both x 100 to 300, so a pointer at (150, 250)
  // falls in the gap between them.
  void SetUp() override {
    input->set_screen_size(1280, 720);
    eng::Object* c = canvas();
    play = button("Play", c, {100, 100}, {300, 200});
    shop = button("Shop", c, {100, 300}, {300, 400});
    items = ui->draw_list();
  }
  // Takes a fresh draw list each time, since tests change buttons between calls and an older list
  // could still show them as they were.
  std::unordered_map<const eng::UiGraphic*, ButtonState> looks(PointerLook p) {
    items = ui->draw_list();
    return frontend::button_looks(*ui, items, p);
  }
  // The map is keyed by graphic, not by button; by default that is the image on the button's own
  // object.
  const eng::UiGraphic* image_of(eng::ButtonWidget* b) { return b->object().get<eng::ImageWidget>(); }

  eng::ButtonWidget* play = nullptr;
  eng::ButtonWidget* shop = nullptr;
  std::vector<eng::UiSystem::DrawItem> items;
};

TEST_F(Looks, TheMouseOverAButtonLightsItUp) {
  const auto l = looks(PointerLook{{150, 150}, true, false, nullptr, {}});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l.at(image_of(play)), ButtonState::Hovered);
  EXPECT_TRUE(looks(PointerLook{{150, 150}, false, false, nullptr, {}}).empty()) << "a finger does not hover";
  EXPECT_TRUE(looks(PointerLook{{150, 250}, true, false, nullptr, {}}).empty());
}

TEST_F(Looks, AButtonLooksPressedWhileHeldOnItOnly) {
  PointerLook p{{150, 150}, true, true, play, {}};
  EXPECT_EQ(looks(p).at(image_of(play)), ButtonState::Pressed);
  p.position = {150, 350};  // dragged onto the other button while held
  EXPECT_TRUE(looks(p).empty()) << "neither the pressed button nor the one under the pointer changes";
  p.pressed_on = nullptr;  // the press went down on nothing
  p.position = {150, 150};
  EXPECT_TRUE(looks(p).empty());
}

TEST_F(Looks, EveryButtonAFingerHoldsLooksPressed) {
  PointerLook p;
  // The pointer position stays at its default, so the pressed look can only come from this list.
  p.finger_pressed = {play, shop};
  const auto l = looks(p);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l.at(image_of(play)), ButtonState::Pressed);
  EXPECT_EQ(l.at(image_of(shop)), ButtonState::Pressed);
  shop->interactable = false;
  EXPECT_EQ(looks(p).at(image_of(shop)), ButtonState::Disabled) << "greyed wins over held";
}

TEST_F(Looks, ANonInteractableButtonIsGreyedWhateverThePointerDoes) {
  shop->interactable = false;
  // The pointer is over the button and holds it down, yet neither shows.
  const auto l = looks(PointerLook{{150, 350}, true, true, shop, {}});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l.at(image_of(shop)), ButtonState::Disabled);
  // A switched-off button component has no look at all.
  shop->set_enabled(false);
  EXPECT_TRUE(looks(PointerLook{}).empty());
}

TEST_F(Looks, TheTargetGraphicTakesTheLookInsteadOfTheButtonsImage) {
  eng::Object* icon = box("Icon", &play->object(), {10, 10}, {50, 50});
  auto* icon_image = icon->add<eng::ImageWidget>();
  play->target_graphic.reset(icon_image);
  const auto l = looks(PointerLook{{150, 150}, true, false, nullptr, {}});
  // A single entry means that the button's own image, though still present, gets no look.
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l.at(icon_image), ButtonState::Hovered);
}

TEST(ButtonTintTest, EachLookChangesTheColourItsWay) {
  const glm::vec4 orange(0.95f, 0.55f, 0.1f, 1.0f);
  EXPECT_EQ(frontend::button_tint(orange, ButtonState::Normal), orange);
  const glm::vec4 hovered = frontend::button_tint(orange, ButtonState::Hovered);
  const glm::vec4 pressed = frontend::button_tint(orange, ButtonState::Pressed);
  const glm::vec4 greyed = frontend::button_tint(orange, ButtonState::Disabled);
  // Green is compared because at 0.55 it has room to rise, unlike red at 0.95.
  EXPECT_GT(hovered.g, orange.g);
  EXPECT_LT(pressed.r, orange.r);
  // Red and blue of the orange lie 0.85 apart, so after greying the gap must be below 0.425.
  EXPECT_LT(greyed.r - greyed.b, (orange.r - orange.b) * 0.5f) << "greyed: most of the colour is gone";
  EXPECT_FLOAT_EQ(greyed.a, 0.5f);
  EXPECT_FLOAT_EQ(hovered.a, 1.0f);
}

}  // namespace
