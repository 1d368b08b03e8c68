// Which button a pointer press reaches: top-most graphic first, filters let presses through,
// hidden panels neither catch nor block, the press climbs to the nearest live button, and
// every finger presses on its own.
#include "ui_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The tests lay out boxes by their lower-left and upper-right corners, measured from the parent's
// lower-left, and then ask about a point. hit_test() names the button a press would reach, while
// click_at() also presses it and gives null if nothing was pressed. A button's own name is the
// argument its handler records, so the call list tells which one fired.
class HitTest : public test::UiFixture {};

TEST_F(HitTest, ButtonUnderAPassThroughImageStillReceivesTheClick) {
  eng::Object* c = canvas();
  button("Play", c, {100, 100}, {300, 200});
  eng::Object* overlay = box("Overlay", c, {0, 0}, {1280, 720});
  overlay->add<eng::ImageWidget>();

  EXPECT_EQ(ui->click_at({150, 150}), nullptr) << "an opaque overlay catches the press";
  EXPECT_TRUE(handler->calls.empty());

  // The filter sits on the overlay's own object and makes the press pass through the image to the
  // button below.
  auto* filter = overlay->add<test::PassThrough>();
  ASSERT_NE(ui->click_at({150, 150}), nullptr);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Play"}));
  EXPECT_EQ(ui->selected(), c->child("Play"));

  filter->set_enabled(false);
  EXPECT_EQ(ui->hit_test({150, 150}), nullptr) << "a switched-off filter no longer lets presses through";
}

TEST_F(HitTest, TopMostOfOverlappingButtonsWins) {
  eng::Object* c = canvas();
  button("Lower", c, {100, 100}, {300, 300});
  button("Upper", c, {200, 200}, {400, 400});

  // (250, 250) lies in both squares and (150, 150) in the lower one alone. (350, 150) is right of
  // the lower one's edge at 300 and below the upper one's at 200, so it hits nothing.
  EXPECT_EQ(ui->hit_test({250, 250})->object().name(), "Upper") << "the later sibling lies on top";
  EXPECT_EQ(ui->hit_test({150, 150})->object().name(), "Lower") << "outside the upper one the lower is hit";
  EXPECT_EQ(ui->hit_test({350, 150}), nullptr);

  // A child draws over its parent, and a later canvas over an earlier one.
  button("Inner", c->child("Lower"), {0, 0}, {50, 50});
  // Inner covers 100 to 150 both ways on screen, as its corners count from Lower's corner at (100,
  // 100).
  EXPECT_EQ(ui->hit_test({120, 120})->object().name(), "Inner");
  eng::Object* popup = canvas("Popup");
  button("Cover", popup, {0, 0}, {1280, 720});
  EXPECT_EQ(ui->hit_test({250, 250})->object().name(), "Cover");
}

struct HideCase {
  const char* name;
  void (*hide)(eng::Object& panel);
};

class HiddenPanel : public test::UiFixture, public ::testing::WithParamInterface<HideCase> {};

// The point (500, 300) lies in all three boxes. The check before hiding shows that Inside would
// get the press; afterwards it must fall through to Behind, which neither the panel's image nor
// its button may prevent.
TEST_P(HiddenPanel, NeitherReceivesNorBlocks) {
  eng::Object* c = canvas();
  button("Behind", c, {0, 0}, {1280, 720});
  eng::Object* panel = box("Panel", c, {400, 200}, {800, 500});
  panel->add<eng::ImageWidget>();
  button("Inside", panel, {0, 0}, {400, 300});

  ASSERT_EQ(ui->hit_test({500, 300})->object().name(), "Inside");
  GetParam().hide(*panel);
  ASSERT_NE(ui->click_at({500, 300}), nullptr);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Behind"}))
      << "the button inside the hidden panel gets nothing and the panel lets the press through";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenPanel,
    ::testing::Values(HideCase{"inactive", [](eng::Object& p) { p.set_active(false); }},
                      HideCase{"scale_zero", [](eng::Object& p) { p.transform().set_local_scale(glm::vec3(0.0f)); }},
                      HideCase{"flat_in_y",
                               [](eng::Object& p) {
                                 p.transform().set_local_scale({1, 0, 1});
                               }}),
    [](const ::testing::TestParamInfo<HideCase>& test_case) { return std::string(test_case.param.name); });

// The graphic a press meets is the last one of the draw list that takes rays there: checked
// on a grid of points over overlapping boxes, nested ones, several graphics on one object,
// graphics that take no rays or are off, a filter letting presses through, an inactive
// panel, a switched-off canvas, canvases below objects that are not UI (active or not) and
// a canvas moved later in the hierarchy than canvases made after it.
TEST_F(HitTest, ThePressMeetsTheLastGraphicOfTheDrawListThatTakesIt) {
  eng::Object* c = canvas();
  button("Back", c, {0, 0}, {1280, 720});
  eng::Object* panel = box("Panel", c, {100, 100}, {700, 500});
  panel->add<eng::ImageWidget>();
  panel->add<eng::TextWidget>()->raycast_target = true;  // two graphics on one object
  button("Left", panel, {0, 0}, {300, 400});
  button("Right", panel, {250, 50}, {600, 350});
  eng::Object* hole = box("Hole", c->descendant("Panel/Right"), {50, 50}, {150, 150});
  hole->add<eng::ImageWidget>();
  hole->add<test::PassThrough>();
  eng::Object* label = box("Label", c->descendant("Panel/Left"), {0, 0}, {300, 100});
  label->add<eng::TextWidget>();  // takes no rays
  eng::Object* off = box("Off", panel, {0, 0}, {600, 400});
  off->add<eng::ImageWidget>()->set_enabled(false);
  eng::Object* hidden = box("Hidden", c, {0, 0}, {1280, 720});
  hidden->add<eng::ImageWidget>();
  hidden->set_active(false);
  // A canvas made early, moved below the rig further down: hierarchy order, not age, decides.
  eng::Object* popup = canvas("Popup");
  button("Corner", popup, {900, 400}, {1280, 720});
  button("Strip", popup, {250, 0}, {350, 720});
  // A canvas below a scene object that is not UI, and one below an inactive object.
  eng::Object* rig = engine.create_object("Rig");
  eng::Object* hud = engine.create_object("Hud", rig);
  hud->add<eng::Canvas>();
  button("Badge", hud, {300, 300}, {500, 500});
  eng::Object* stowed = engine.create_object("Stowed");
  eng::Object* stowed_hud = engine.create_object("Hud", stowed);
  stowed_hud->add<eng::Canvas>();
  button("Unseen", stowed_hud, {0, 0}, {1280, 720});
  stowed->set_active(false);
  popup->set_parent(rig);  // now after the rig's own canvas, though made before it
  eng::Object* dark = canvas("Dark");
  button("Everything", dark, {0, 0}, {1280, 720});
  dark->get<eng::Canvas>()->set_enabled(false);

  int met = 0;
  for (float x = 5; x < 1280; x += 30) {
    for (float y = 5; y < 720; y += 30) {
      const glm::vec2 point{x, y};
      eng::UiGraphic* expected = nullptr;
      const auto items = ui->draw_list();
      for (auto it = items.rbegin(); it != items.rend() && !expected; ++it) {
        eng::UiGraphic* g = it->graphic;
        const bool passes = g->object().get<test::PassThrough>() && g->object().get<test::PassThrough>()->enabled();
        if (g->raycast_target && it->rect.contains(point) && !passes) expected = g;
      }
      ASSERT_EQ(ui->graphic_at(point), expected) << "at " << x << ", " << y;
      met += expected != nullptr;
    }
  }
  EXPECT_GT(met, 0);
}

TEST(HitTestBeforeTheUi, CanvasesMadeBeforeTheUiIsInstalledAreHit) {
  eng::log().set_echo(false);
  eng::register_ui_module();
  eng::Engine engine;
  eng::Object* canvas = engine.create_object("Canvas");
  canvas->add<eng::Canvas>();
  eng::Object* cover = engine.create_object("Cover", canvas);  // no layout: fills the canvas
  auto* image = cover->add<eng::ImageWidget>();
  eng::install_ui(engine);
  EXPECT_EQ(engine.service<eng::UiSystem>()->graphic_at({640, 360}), image);
}

TEST_F(HitTest, CanvasOffHidesEverythingOnIt) {
  eng::Object* c = canvas();
  button("Only", c, {0, 0}, {1280, 720});
  // The Canvas component is switched off while its object stays active, and that is enough to hide
  // the button.
  c->get<eng::Canvas>()->set_enabled(false);
  EXPECT_EQ(ui->click_at({10, 10}), nullptr);
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(HitTest, GraphicsWithoutButtonsBlockAndNonTargetsDoNot) {
  eng::Object* c = canvas();
  button("Play", c, {0, 0}, {400, 400});
  // The label covers the same square as the button and comes later, so it lies on top and decides
  // the outcome by its settings alone.
  eng::Object* label = box("Label", c, {0, 0}, {400, 400});
  label->add<eng::TextWidget>();  // texts do not catch presses by default
  EXPECT_EQ(ui->hit_test({10, 10})->object().name(), "Play");

  label->get<eng::TextWidget>()->raycast_target = true;
  EXPECT_EQ(ui->hit_test({10, 10}), nullptr) << "a catching graphic with no button swallows the press";
  // Where hit_test() gives null, graphic_at() still names the graphic that caught the press.
  EXPECT_EQ(ui->graphic_at({10, 10}), label->get<eng::TextWidget>());

  label->get<eng::TextWidget>()->set_enabled(false);
  EXPECT_EQ(ui->hit_test({10, 10})->object().name(), "Play") << "a hidden graphic catches nothing";
}

TEST_F(HitTest, PressClimbsToTheNearestLiveButton) {
  eng::Object* c = canvas();
  eng::ButtonWidget* outer = button("Outer", c, {0, 0}, {400, 400});
  eng::ButtonWidget* inner = button("Inner", c->child("Outer"), {0, 0}, {100, 100});
  eng::Object* icon = box("Icon", &inner->object(), {0, 0}, {50, 50});
  icon->add<eng::ImageWidget>();

  // (10, 10) lies in the icon, the inner button and the outer one. The icon catches the press, and
  // the search then goes up through its parents to the first button that is switched on.
  EXPECT_EQ(ui->hit_test({10, 10}), inner) << "the icon belongs to the button it sits in";
  inner->set_enabled(false);
  EXPECT_EQ(ui->hit_test({10, 10}), outer) << "a switched-off button is passed over for its parent's";
  EXPECT_EQ(ui->hit_test({80, 80}), outer);
}

TEST_F(HitTest, NonInteractableButtonCatchesThePressButRefusesIt) {
  eng::Object* c = canvas();
  button("Behind", c, {0, 0}, {400, 400});
  eng::ButtonWidget* front = button("Front", c, {0, 0}, {400, 400});
  front->interactable = false;
  // Being non-interactable does not take a button out of the hit test. It is still found and then
  // refuses, unlike a switched-off button, which is passed over.
  EXPECT_EQ(ui->hit_test({10, 10}), front);
  EXPECT_EQ(ui->click_at({10, 10}), nullptr);
  EXPECT_TRUE(handler->calls.empty()) << "nothing below a refused press is pressed instead";
  EXPECT_EQ(warnings_containing("not interactable"), 1);
}

TEST_F(HitTest, PointerDownAndUpOnTheSameButtonPressItOnce) {
  eng::Object* c = canvas();
  button("Left", c, {0, 0}, {200, 200});
  button("Right", c, {600, 0}, {800, 200});
  const float dt = 1.0f / 60;

  input->set_mouse_position({50, 50});
  input->set_mouse_button(0, true);
  engine.step_frame(dt);
  EXPECT_TRUE(handler->calls.empty()) << "a press is taken when the pointer comes up";
  input->set_mouse_button(0, false);
  engine.step_frame(dt);
  // The extra frame shows that one release gives one press and is not counted again.
  engine.step_frame(dt);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Left"}));

  handler->calls.clear();
  input->set_mouse_button(0, true);
  engine.step_frame(dt);
  // The pointer moves onto Right and comes up within the same frame, so the release has to be
  // compared with the button where the press began.
  input->set_mouse_position({700, 50});
  input->set_mouse_button(0, false);
  engine.step_frame(dt);
  EXPECT_TRUE(handler->calls.empty()) << "down on one button and up on another presses neither";

  // The pointer is still over Right, so the down and up that follow would press it if pointer
  // clicks were on.
  ui->set_pointer_clicks(false);
  input->set_mouse_button(0, true);
  engine.step_frame(dt);
  input->set_mouse_button(0, false);
  engine.step_frame(dt);
  EXPECT_TRUE(handler->calls.empty());
}

// Each finger is its own pointer: one holds a button while others come and go, and each
// press is taken when its own finger comes up on the button it went down on.
TEST_F(HitTest, FingersPressTheirOwnButtonsWhileOthersAreHeld) {
  eng::Object* c = canvas();
  eng::ButtonWidget* fire = button("Fire", c, {1000, 100}, {1200, 300});
  button("Jump", c, {800, 100}, {950, 300});
  const float dt = 1.0f / 60;

  EXPECT_TRUE(input->finger_down(0, {100, 100}));   // the joystick side: no button there
  EXPECT_TRUE(input->finger_down(1, {1100, 200}));  // holds Fire
  engine.step_frame(dt);
  EXPECT_EQ(ui->held_by_finger(1), fire);
  EXPECT_EQ(ui->held_by_finger(0), nullptr);

  EXPECT_TRUE(input->finger_down(2, {900, 200}));  // taps Jump while Fire is held
  engine.step_frame(dt);
  EXPECT_TRUE(input->finger_up(2, {900, 210}));
  engine.step_frame(dt);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Jump"}));
  EXPECT_EQ(ui->held_by_finger(1), fire) << "the other finger still holds its button";

  EXPECT_TRUE(input->finger_move(0, {150, 120}));
  EXPECT_TRUE(input->finger_up(1, {1110, 190}));
  engine.step_frame(dt);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Jump", "BtnController:Fire"}));
  EXPECT_EQ(ui->held_by_finger(1), nullptr);

  EXPECT_TRUE(input->finger_down(1, {1100, 200}));  // down on Fire, up on Jump: presses neither
  engine.step_frame(dt);
  EXPECT_TRUE(input->finger_move(1, {900, 200}));
  EXPECT_TRUE(input->finger_up(1, {900, 200}));
  engine.step_frame(dt);
  engine.step_frame(dt);
  EXPECT_EQ(handler->calls.size(), 2u);
  EXPECT_FALSE(input->mouse_held(0)) << "fingers are not the mouse";
}

}  // namespace
