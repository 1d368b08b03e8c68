// A game controller drives the game through SDL's own controller layer, headless: a virtual
// controller (SDL_JoystickAttachVirtual) is read by the window's GamepadReader and fed to the
// virtual controls by GamepadFeed - sticks walk and look, triggers fire and zoom, face buttons
// act, Start is the pause key - and out of play its pad walks the selection over a menu's
// buttons and A presses the one chosen.

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "frontend/gamepad_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/touch_kit/gamepad.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_binding.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_system.h"

namespace {

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log().set_echo(false);
    ASSERT_TRUE(reader.start()) << SDL_GetError();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    pump();
    ASSERT_EQ(reader.open_count(), 1u);
    eng::register_ui_module();
    eng::register_touch_kit_module();
    eng::install_touch_kit(engine);
    canvas = engine.create_object("Canvas");
    canvas->add<eng::Canvas>();
  }
  void TearDown() override {
    if (stick) SDL_JoystickClose(stick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  void pump() {
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) reader.handle(e);
    SDL_GameControllerUpdate();
  }
  void axis(SDL_GameControllerAxis a, Sint16 v) { ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, a, v), 0); }
  void button(SDL_GameControllerButton b, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0), 0);
  }
  // The pad read and fed, then a frame that feels it.
  void frame() {
    pump();
    feed.feed(engine, reader.state());
    engine.step_frame(1.0f / 60.0f);
  }
  eng::Object* place(const char* name, glm::vec2 at, glm::vec2 size) {
    eng::Object* o = engine.create_object(name, canvas);
    auto* r = o->add<eng::RectLayout>();
    r->anchor_min = r->anchor_max = glm::vec2(0.0f);
    r->size = size;
    r->position = at;
    o->add<eng::ImageWidget>();
    return o;
  }

  frontend::GamepadReader reader;
  eng::GamepadFeed feed;
  int device = -1;
  SDL_Joystick* stick = nullptr;
  eng::Engine engine;
  eng::Object* canvas = nullptr;
};

TEST_F(Gamepad, InPlayTheSticksTriggersAndButtonsWorkTheControls) {
  place("LookPad", {640, 0}, {640, 720})->add<eng::TouchPad>();  // a scene played with the controls
  auto* controls = engine.service<eng::VirtualControls>();
  frame();
  ASSERT_TRUE(controls->in_play());

  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // full up: forward
  frame();
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(controls->axis("Horizontal"), 0.0f);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);   // full right
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);  // half right, past the dead zone
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 0.0f);
  const float half = (16384.0f / 32767.0f - eng::GamepadFeed::kStickDeadZone) / (1 - eng::GamepadFeed::kStickDeadZone);
  EXPECT_NEAR(controls->axis("Mouse X"), half * eng::GamepadFeed::kLookPerFrame, 1e-3);
  EXPECT_TRUE(controls->held("Fire"));
  EXPECT_FALSE(controls->held("Zoom"));
  EXPECT_TRUE(controls->held("Jump"));

  // The look follows the player's tuning, as the look pad does.
  controls->set_look_tuning({2.0f, 1.0f, true});
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // up
  frame();
  frame();
  EXPECT_NEAR(controls->axis("Mouse Y"), -2.0f * eng::GamepadFeed::kLookPerFrame, 1e-3) << "inverted and doubled";

  // Let go: everything rests; Y switches the weapon one notch a press; Start is the pause key.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  button(SDL_CONTROLLER_BUTTON_A, false);
  button(SDL_CONTROLLER_BUTTON_Y, true);
  button(SDL_CONTROLLER_BUTTON_START, true);
  frame();
  float notches = controls->axis("Mouse Scroll Wheel");
  frame();
  notches += controls->axis("Mouse Scroll Wheel");
  EXPECT_FLOAT_EQ(controls->axis("Horizontal"), 0.0f);
  EXPECT_FALSE(controls->held("Fire"));
  EXPECT_TRUE(controls->held("Zoom"));
  EXPECT_FALSE(controls->held("Jump"));
  EXPECT_TRUE(engine.service<eng::Input>()->key_held(eng::Key::P));
  frame();
  notches += controls->axis("Mouse Scroll Wheel");
  EXPECT_FLOAT_EQ(notches, 1.0f) << "one notch for one press, however long it is held";

  // The controller unplugged: what it held is let go.
  SDL_JoystickClose(stick);
  stick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  device = -1;
  frame();
  frame();
  EXPECT_EQ(reader.open_count(), 0u);
  EXPECT_FALSE(controls->held("Zoom"));
  EXPECT_FALSE(engine.service<eng::Input>()->key_held(eng::Key::P)) << "Start was held as it went";
}

TEST_F(Gamepad, OutOfPlayThePadChoosesAButtonAndAPressesIt) {
  // A menu: two buttons side by side and one below; each hides itself when pressed.
  const auto menu_button = [&](const char* name, glm::vec2 at) {
    eng::Object* o = place(name, at, {200, 60});
    o->add<eng::ButtonWidget>();
    return o;
  };
  eng::Object* play = menu_button("Play", {400, 400});
  eng::Object* shop = menu_button("Shop", {700, 400});
  eng::Object* exit = menu_button("Exit", {400, 200});
  for (eng::Object* o : {play, shop, exit}) {
    o->get<eng::ButtonWidget>()->bindings.clear();
    o->get<eng::ButtonWidget>()->bindings.push_back(eng::ClickBinding::set_active(*o, false));
  }
  auto* ui = engine.service<eng::UiSystem>();
  frame();
  ASSERT_FALSE(engine.service<eng::VirtualControls>()->in_play());

  const auto tap = [&](SDL_GameControllerButton b) {
    button(b, true);
    frame();
    button(b, false);
    frame();
  };
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // nothing chosen yet: the first button
  EXPECT_EQ(ui->selected(), play);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(ui->selected(), shop);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // nothing further right: it stays
  EXPECT_EQ(ui->selected(), shop);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);  // the stick steps once, however long it is held
  frame();
  frame();
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  frame();
  EXPECT_EQ(ui->selected(), play);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(ui->selected(), exit);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(exit->active()) << "A pressed the chosen button";
  EXPECT_TRUE(play->active());
  EXPECT_FALSE(engine.service<eng::VirtualControls>()->held("Jump")) << "out of play A is not Jump";
  tap(SDL_CONTROLLER_BUTTON_B);
  // B is the back key out of play: down one frame, then up.
  EXPECT_FALSE(engine.service<eng::Input>()->key_held(eng::Key::Escape));
}

}  // namespace
