// The virtual buttons and axes: edges that are never lost, several holders at once, axes at
// rest plus this frame's motion, the keyboard and mouse mapping, and the on-screen controls
// worked by the mouse pointer (the joystick's dead zone, the look pad, buttons over the pad).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/touch_kit/touch_button.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_module.h"

namespace {

using eng::ControlSource;
using eng::Key;

// Drives a whole engine by hand: a test sets keys, mouse or scripted holds, steps frames of a
// sixtieth of a second, and then reads the buttons and axes from VirtualControls. On-screen
// controls are built with place(), and the mouse pointer plays the finger on them. Edges and
// motion last a single frame, so the number of frames stepped between an action and its check is
// part of each test. The stick's dead zone is checked apart from this, as a plain function with no
// engine. The joystick test also installs hooks outside the engine and has to take them out again.
class ControlsTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process; clearing it lets the count() checks see only this
  // test's lines. input and controls are borrowed from the engine and are not deleted here.
  ControlsTest() {
    eng::log().set_echo(false);
    eng::log().clear();
    eng::register_ui_module();
    eng::register_touch_kit_module();
    eng::install_touch_kit(engine);
    input = engine.service<eng::Input>();
    controls = engine.service<eng::VirtualControls>();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.step_frame(1.0f / 60.0f);
  }
  // "D" down this frame, "H" held, "U" up, "-" none: the button over the next frames.
  std::string track(std::string_view button, int frames) {
    // Every letter costs one frame, stepped before the reading, so track("Fire", 3) moves the
    // engine on by three. When several states hold at once, down wins over up, and up over held,
    // so the first frame of a hold shows as D.
    std::string out;
    for (int i = 0; i < frames; ++i) {
      frame();
      out += controls->down(button) ? "D" : controls->up(button) ? "U" : controls->held(button) ? "H" : "-";
    }
    return out;
  }
  // A canvas-level UI object of `size` reference pixels at `position` from the lower-left.
  eng::Object* place(const std::string& name, glm::vec2 position, glm::vec2 size, eng::Object* parent = nullptr) {
    // One canvas, made by the first call, serves every later object of the test; a test without
    // on-screen controls has none.
    if (!canvas) {
      canvas = engine.create_object("Controls");
      canvas->add<eng::Canvas>();
    }
    eng::Object* o = engine.create_object(name, parent ? parent : canvas);
    auto* r = o->add<eng::RectLayout>();
    // With both anchors in the lower-left corner and the pivot in the middle, position is the
    // object's centre: 80 by 80 at (100, 600) covers 60 to 140 across and 560 to 640 up.
    r->anchor_min = r->anchor_max = glm::vec2(0.0f);
    r->pivot = glm::vec2(0.5f);
    r->position = position;
    r->size = size;
    o->add<eng::ImageWidget>();
    return o;
  }
  // Sets the pointer's place before its button, so that a press belongs to the new position.
  // Button 0 is the left one and 1 the right. Tests step a frame before they read the effect.
  void mouse(glm::vec2 at, bool down, int button = 0) {
    input->set_mouse_position(at);
    input->set_mouse_button(button, down);
  }

  eng::Engine engine;
  eng::Input* input = nullptr;
  eng::VirtualControls* controls = nullptr;
  eng::Object* canvas = nullptr;
};

TEST_F(ControlsTest, ATapIsDownForOneFrameEvenWhenHeldAndLetGoBetweenFrames) {
  EXPECT_TRUE(controls->tap("Fire"));
  // Press and release both came before the first frame, yet each gets its own: down, then up, then
  // nothing.
  EXPECT_EQ(track("Fire", 3), "DU-");
  EXPECT_TRUE(controls->hold("Jump", ControlSource::Script, true));
  EXPECT_EQ(track("Jump", 3), "DHH");
  EXPECT_TRUE(controls->hold("Jump", ControlSource::Script, false));
  EXPECT_EQ(track("Jump", 2), "U-");
}

TEST_F(ControlsTest, AButtonStaysHeldWhileAnyOfItsHoldersHoldsIt) {
  EXPECT_TRUE(controls->hold("Fire", ControlSource::Script, true));
  input->set_key(Key::Space, true);  // Space is Jump, not Fire: unaffected
  frame();
  EXPECT_TRUE(controls->hold("Fire", ControlSource::Touch, true));
  // H and not D: a second holder joining does not press the button again.
  EXPECT_EQ(track("Fire", 1), "H");
  EXPECT_TRUE(controls->hold("Fire", ControlSource::Script, false));
  EXPECT_EQ(track("Fire", 1), "H") << "the finger still holds it";
  EXPECT_TRUE(controls->hold("Fire", ControlSource::Touch, false));
  // Only when the last holder lets go does the up edge come, and it comes once.
  EXPECT_EQ(track("Fire", 2), "U-");
}

TEST_F(ControlsTest, UnknownNamesAreRefusedWithAWarning) {
  EXPECT_FALSE(controls->hold("Shoot", ControlSource::Script, true));
  EXPECT_FALSE(controls->set_axis("Sideways", 1.0f));
  // The axis exists, but a value that is not a number is refused as well.
  EXPECT_FALSE(controls->set_axis("Vertical", std::nanf("")));
  EXPECT_EQ(eng::log().count("no button \"Shoot\""), 1);
  EXPECT_EQ(eng::log().count("no axis \"Sideways\""), 1);
  EXPECT_FALSE(controls->held("Shoot"));
}

TEST_F(ControlsTest, AnAxisIsItsRestingValuePlusThisFramesMotion) {
  EXPECT_TRUE(controls->set_axis("Mouse X", 0.5f));
  EXPECT_TRUE(controls->add_motion("Mouse X", 2.0f));
  EXPECT_TRUE(controls->add_motion("Mouse X", 1.0f));
  frame();
  // 0.5 at rest plus motions of 2 and 1 gives 3.5; this axis is not held within -1..1.
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 3.5f);
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 0.5f) << "motion counts for one frame";
  // A rest of 0.8 plus 1 from the W key would make 1.8, which is cut to 1.
  EXPECT_TRUE(controls->set_axis("Vertical", 0.8f));
  input->set_key(Key::W, true);
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 1.0f) << "walking axes stay within -1..1";
}

// The keyboard, by key: the button it holds or the axis it moves.
struct KeyCase {
  Key key;
  const char* button;  // or null
  const char* axis;    // or null
  // Read only when axis is set; the button cases leave it at 0.
  float value;
};

// The parameter interface is added by itself because ControlsTest already derives from Test;
// TestWithParam would bring in a second Test base.
class KeyMapTest : public ControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMapTest, EachKeyWorksItsControl) {
  const KeyCase c = GetParam();
  input->set_key(c.key, true);
  frame();
  if (c.button) {
    EXPECT_TRUE(controls->held(c.button));
  }
  if (c.axis) {
    EXPECT_FLOAT_EQ(controls->axis(c.axis), c.value);
  }
  // The release is checked too, so a key that left its button held or its axis moved would fail.
  input->set_key(c.key, false);
  frame();
  if (c.button) {
    EXPECT_FALSE(controls->held(c.button));
  }
  if (c.axis) {
    EXPECT_FLOAT_EQ(controls->axis(c.axis), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(KeyCase{Key::W, nullptr, "Vertical", 1}, KeyCase{Key::S, nullptr, "Vertical", -1},
                      KeyCase{Key::A, nullptr, "Horizontal", -1}, KeyCase{Key::D, nullptr, "Horizontal", 1},
                      KeyCase{Key::UpArrow, nullptr, "Vertical", 1}, KeyCase{Key::Space, "Jump", nullptr, 0},
                      KeyCase{Key::C, "Crouch", nullptr, 0}, KeyCase{Key::LeftShift, "Sprint", nullptr, 0},
                      KeyCase{Key::R, "Reload", nullptr, 0}, KeyCase{Key::E, "Use", nullptr, 0}));

TEST_F(ControlsTest, TheWheelSwitchesWeaponForOneFrame) {
  // The sign of the turn is kept, and the axis falls back to 0 without any opposite turn.
  input->add_wheel(-1.0f);
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse Scroll Wheel"), -1.0f);
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse Scroll Wheel"), 0.0f);
}

TEST_F(ControlsTest, TheMouseFiresInTheOpenViewButLeavesUiButtonsToTheUi) {
  eng::Object* pause = place("Pause", glm::vec2(100, 600), glm::vec2(80, 80));
  pause->add<eng::ButtonWidget>();
  frame();
  // The middle of the view, well outside the Pause button.
  mouse(glm::vec2(640, 360), true);
  EXPECT_EQ(track("Fire", 2), "DH");
  mouse(glm::vec2(640, 360), false);
  EXPECT_EQ(track("Fire", 1), "U");
  mouse(glm::vec2(100, 600), true);
  EXPECT_EQ(track("Fire", 2), "--") << "a press on a button is the UI's";
  // Lets go and steps a frame, so that the left button is up before the right one is tried.
  mouse(glm::vec2(100, 600), false);
  frame();
  mouse(glm::vec2(900, 300), true, 1);
  EXPECT_EQ(track("Zoom", 1), "D") << "the right button zooms";
  mouse(glm::vec2(900, 300), false, 1);
  frame();

  controls->set_pointer_captured(true);  // captured: the pointer fires wherever it is
  // The very point that gave "--" above now fires, so capture alone makes the difference.
  mouse(glm::vec2(100, 600), true);
  EXPECT_EQ(track("Fire", 1), "D");
}

TEST_F(ControlsTest, ATouchButtonOverTheLookPadTakesThePressAndHoldsItsButton) {
  eng::Object* pad = place("LookPad", glm::vec2(960, 360), glm::vec2(640, 720));
  pad->add<eng::TouchPad>();
  // Its centre lies inside the pad, which covers 640 to 1280 across and 0 to 720 up, so the press
  // falls on both controls and just one may take it.
  eng::Object* fire = place("FireButton", glm::vec2(1150, 200), glm::vec2(140, 140));
  auto* button = fire->add<eng::TouchButton>();
  // Named differently from what the left mouse button fires, so that held("Fire") below could only
  // come from the press leaking through to the view.
  button->button = "Zoom";
  frame();
  mouse(glm::vec2(1150, 200), true);
  frame();
  EXPECT_TRUE(controls->held("Zoom"));
  EXPECT_FALSE(controls->held("Fire")) << "a press on a control is not a shot";
  EXPECT_TRUE(button->pressed());
  EXPECT_FALSE(pad->get<eng::TouchPad>()->pressed());
  mouse(glm::vec2(1150, 200), false);
  frame(2);
  EXPECT_FALSE(controls->held("Zoom"));
}

// The weapon switch's two arrows: the right half of the button moves the wheel on, the left
// half back; a one-sided axis button moves it on wherever it is pressed.
TEST_F(ControlsTest, ATwoSidedAxisButtonMovesItsAxisBackOnItsLeftHalf) {
  auto* two = place("Switch", glm::vec2(860, 500), glm::vec2(90, 90))->add<eng::TouchButton>();
  two->axis = "Mouse Scroll Wheel";
  two->two_sided = true;
  auto* one = place("Next", glm::vec2(400, 500), glm::vec2(90, 90))->add<eng::TouchButton>();
  one->axis = "Mouse Scroll Wheel";
  frame();
  struct Case {
    glm::vec2 at;
    float notch;
  };
  // The two-sided button spans 815 to 905 with its middle at 860: 880 gives +1 and 840 gives -1,
  // while 860, exactly on the middle, counts as the right half. The one-sided button gives +1 at
  // 380 and at 420, on either side of its middle at 400.
  for (const Case& c : {Case{{880, 500}, 1.0f}, Case{{840, 500}, -1.0f}, Case{{860, 470}, 1.0f}, Case{{380, 500}, 1.0f},
                        Case{{420, 500}, 1.0f}}) {
    mouse(c.at, true);
    frame();  // the press lands; its notch is felt from the next frame on
    mouse(c.at, false);
    frame();
    // Read after the release, one frame later than the press landed; the next frame must already
    // be back at 0.
    EXPECT_FLOAT_EQ(controls->axis("Mouse Scroll Wheel"), c.notch) << c.at.x << "," << c.at.y;
    frame();
    EXPECT_FLOAT_EQ(controls->axis("Mouse Scroll Wheel"), 0.0f) << "one notch a press";
  }
}

TEST_F(ControlsTest, DraggingOnTheLookPadTurnsTheView) {
  eng::Object* pad_object = place("LookPad", glm::vec2(960, 360), glm::vec2(640, 720));
  auto* pad = pad_object->add<eng::TouchPad>();
  pad->sensitivity = 0.5f;
  frame();
  mouse(glm::vec2(900, 300), true);
  frame();
  EXPECT_TRUE(pad->pressed());
  EXPECT_TRUE(pad->IsPressed());
  // The finger moves by (20, -10), and a sensitivity of 0.5 turns that into (10, -5).
  input->set_mouse_position(glm::vec2(920, 290));
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 10.0f);
  EXPECT_FLOAT_EQ(controls->axis("Mouse Y"), -5.0f);
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 0.0f) << "a finger at rest turns nothing";
  mouse(glm::vec2(920, 290), false);
  frame();
  EXPECT_FALSE(pad->pressed());
  // A script can work the pad with no pointer on it; the finger was lifted just above.
  pad->set_script_pressed(true);
  frame();
  EXPECT_TRUE(pad->IsPressed());
}

// Where a left click in the window takes the pointer for looking: anywhere in the 3D view,
// the look pad's half as much as the other, but not on the screen's buttons, the on-screen
// buttons over the pad, or the stick.
TEST_F(ControlsTest, AClickAnywhereInTheViewButOnAButtonOrTheStickTakesThePointer) {
  place("LookPad", glm::vec2(960, 360), glm::vec2(640, 720))->add<eng::TouchPad>();
  place("FireButton", glm::vec2(1150, 200), glm::vec2(140, 140))->add<eng::TouchButton>();
  place("Joystick", glm::vec2(200, 200), glm::vec2(200, 200))->add<eng::TouchJoystick>();
  place("Pause", glm::vec2(100, 600), glm::vec2(80, 80))->add<eng::ButtonWidget>();
  frame();
  struct Case {
    glm::vec2 at;
    bool captures;
    const char* where;
  };
  // The stick covers 100 to 300 both ways and the pad begins at 640, so (400, 400) meets no
  // control at all. (900, 500) is on the pad but clear of the button over it, which covers 1080 to
  // 1220 across and 130 to 270 up.
  for (const Case& c : {Case{{400, 400}, true, "the left half of the view"}, Case{{900, 500}, true, "the look pad"},
                        Case{{1150, 200}, false, "an on-screen button over the pad"},
                        Case{{200, 200}, false, "the stick"}, Case{{100, 600}, false, "a button of the match screen"}})
    EXPECT_EQ(controls->click_captures(c.at), c.captures) << c.where;
}

TEST_F(ControlsTest, TheCapturedMouseTurnsTheViewAndWorksTheLookPadWhileItMoves) {
  auto* pad = place("LookPad", glm::vec2(960, 360), glm::vec2(640, 720))->add<eng::TouchPad>();
  frame();
  controls->set_pointer_captured(true);
  // Two motions before one frame add up: 3 + 1 across and -2 + 0 up.
  controls->look_with_pointer(glm::vec2(3, -2));
  controls->look_with_pointer(glm::vec2(1, 0));
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(controls->axis("Mouse Y"), -2.0f);
  EXPECT_TRUE(pad->pressed()) << "mouse look counts as working the pad";
  EXPECT_FALSE(controls->finger_looking()) << "but it is not a finger (no aim assist)";
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 0.0f);
  EXPECT_FALSE(pad->pressed()) << "a mouse at rest works nothing";
  // With the pointer free again, the same call that turned the view before must have no effect.
  controls->set_pointer_captured(false);
  controls->look_with_pointer(glm::vec2(5, 5));
  frame();
  EXPECT_FALSE(pad->pressed()) << "motion of a free pointer is no look";
}

// The stick a raw finger offset gives, with a dead zone of 0.2.
struct StickCase {
  glm::vec2 raw, stick;
};
// Needs no engine or fixture, because shape_stick() is called without a joystick object.
class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, TheDeadZoneIsCutAndTheRestStretched) {
  const glm::vec2 got = eng::TouchJoystick::shape_stick(GetParam().raw, 0.2f);
  EXPECT_NEAR(got.x, GetParam().stick.x, 1e-5f);
  EXPECT_NEAR(got.y, GetParam().stick.y, 1e-5f);
}

// The length of the offset is what counts: (0.1, 0.1) is about 0.14 long, under 0.2, and gives
// nothing. Beyond the zone the rest is stretched to reach 1, so 0.6 becomes (0.6 - 0.2) / 0.8 =
// 0.5. A length of 3 is cut to 1, and an offset that is not a number gives a stick at rest. (0.6,
// 0.8) is exactly 1 long and comes back unchanged, where cutting each axis by itself would bend
// its direction.
INSTANTIATE_TEST_SUITE_P(Cases, StickTest,
                         ::testing::Values(StickCase{{0.1f, 0.1f}, {0, 0}}, StickCase{{0.2f, 0}, {0, 0}},
                                           StickCase{{0.6f, 0}, {0.5f, 0}}, StickCase{{0, 1}, {0, 1}},
                                           StickCase{{0, -3}, {0, -1}}, StickCase{{0.6f, 0.8f}, {0.6f, 0.8f}},
                                           StickCase{{std::nanf(""), 0}, {0, 0}}));

// Counts the calls, one for each frame in which a joystick is pressed, so a test can tell a report
// per frame from a report per press.
class CountingHooks : public eng::ShooterHooks {
 public:
  int pressed_frames = 0;
  void joystick_pressed(eng::TouchJoystick&) override { ++pressed_frames; }
};

TEST_F(ControlsTest, TheJoystickWalksFollowsTheFingerWithItsKnobAndReportsEachPressedFrame) {
  CountingHooks hooks;
  eng::install_shooter_hooks(&hooks);
  eng::Object* ring = place("Joystick", glm::vec2(200, 200), glm::vec2(200, 200));
  eng::Object* knob = place("Knob", glm::vec2(100, 100), glm::vec2(60, 60), ring);
  auto* stick = ring->add<eng::TouchJoystick>();
  stick->knob.reset(knob);
  stick->dead_zone = 0.1f;
  frame();
  mouse(glm::vec2(200, 200), true);  // on the centre: inside the dead zone
  frame();
  EXPECT_TRUE(stick->pressed());
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 0.0f);
  // 200 above the centre of a ring with a radius of 100: the stick is cut to 1 and the knob stops
  // at 100 instead of following the finger.
  input->set_mouse_position(glm::vec2(200, 400));  // far above the ring: full forward
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(controls->axis("Horizontal"), 0.0f);
  EXPECT_EQ(knob->get<eng::RectLayout>()->position, glm::vec2(0, 100)) << "the knob at the ring's edge";
  mouse(glm::vec2(200, 400), false);
  frame();
  EXPECT_FALSE(stick->pressed());
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), 0.0f);
  EXPECT_EQ(knob->get<eng::RectLayout>()->position, glm::vec2(0, 0));
  // One frame in the dead zone and one at full forward: resting on the centre counts as pressed,
  // and the frame of the release does not.
  EXPECT_EQ(hooks.pressed_frames, 2);

  stick->set_script_stick(glm::vec2(-1, 0));
  frame();
  EXPECT_FLOAT_EQ(controls->axis("Horizontal"), -1.0f);
  stick->touchCheck();
  EXPECT_TRUE(stick->joystickTouched);
  // An empty value takes the scripted stick away, which differs from a scripted (0, 0).
  stick->set_script_stick(std::nullopt);
  frame();
  EXPECT_FALSE(stick->pressed());

  // On a desktop the movement keys stand in for the stick: held, it counts as pressed.
  const int before = hooks.pressed_frames;
  input->set_key(Key::S, true);
  frame();
  EXPECT_TRUE(stick->pressed());
  EXPECT_FLOAT_EQ(controls->axis("Vertical"), -1.0f);
  EXPECT_EQ(hooks.pressed_frames, before + 1);
  input->set_key(Key::S, false);
  frame();
  EXPECT_FALSE(stick->pressed());
  // hooks is a local variable, so it is uninstalled before it goes out of scope; otherwise later
  // tests would call through a dangling pointer.
  eng::install_shooter_hooks(nullptr);
}

TEST_F(ControlsTest, ControlsTakePartOnlyWhileLive) {
  eng::Object* ring = place("Joystick", glm::vec2(200, 200), glm::vec2(200, 200));
  auto* stick = ring->add<eng::TouchJoystick>();
  frame();
  EXPECT_TRUE(controls->in_play());
  // in_play() answers from the time scale at once, with no frame stepped in between.
  engine.time().set_scale(0.0f);
  EXPECT_FALSE(controls->in_play()) << "the game stands still";
  engine.time().set_scale(1.0f);
  ring->set_active(false);
  // The point is on the ring's upper edge, where a live stick could take the press. With the ring
  // inactive it falls through to the open view and fires, and in_play() stays false although time
  // runs again.
  mouse(glm::vec2(200, 300), true);
  frame();
  EXPECT_FALSE(stick->pressed());
  EXPECT_FALSE(controls->in_play());
  EXPECT_TRUE(controls->held("Fire")) << "with no control there the press fires";
}

}  // namespace
