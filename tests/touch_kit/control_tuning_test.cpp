// The player's tuning of the controls: the key table (no key works two actions, the back key
// is never taken, the stored text reads back and survives damage), the placement of a control
// (mirrored for the left hand, resized, never under the minimum) and the look tuning.

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/touch_kit/control_placement.h"
#include "platform/touch_kit/control_tuning.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/ui_module.h"

namespace {

using eng::Key;
using eng::KeyAction;
using eng::KeyBindings;

TEST(KeyBindings, ABoundKeyMovesAndTheOtherActionTakesTheOldKey) {
  KeyBindings k;
  k.bind(KeyAction::Jump, Key::C);  // C was Crouch's
  EXPECT_EQ(k.key(KeyAction::Jump), Key::C);
  EXPECT_EQ(k.key(KeyAction::Crouch), Key::Space);
  k.bind(KeyAction::Jump, Key::J);  // a free key: nobody else changes
  EXPECT_EQ(k.key(KeyAction::Jump), Key::J);
  EXPECT_EQ(k.key(KeyAction::Crouch), Key::Space);
  k.bind(KeyAction::Use, Key::Escape);  // the back key stays the back key
  k.bind(KeyAction::Use, Key::Back);
  EXPECT_EQ(k.key(KeyAction::Use), Key::E);
}

TEST(KeyBindings, TheTextReadsBackAndDamagedPairsAreSkipped) {
  KeyBindings k;
  k.bind(KeyAction::Forward, Key::UpArrow);
  k.bind(KeyAction::Switch, Key::Tab);
  EXPECT_EQ(KeyBindings::from_text(k.to_text()), k);
  EXPECT_EQ(KeyBindings{}.to_text(),
            "Forward=W,Back=S,Left=A,Right=D,Jump=Space,Crouch=C,Sprint=LeftShift,Reload=R,Use=E,Switch=Q");

  struct Case {
    const char* text;
    KeyAction action;
    Key key;
  };
  const Case cases[] = {
      {"", KeyAction::Jump, Key::Space},                  // nothing stored: the defaults
      {"Jump=J", KeyAction::Jump, Key::J},                // only some pairs
      {"Jump=Nope,Crouch=K", KeyAction::Crouch, Key::K},  // an unknown key skips its pair
      {"Fly=K,Jump=K", KeyAction::Jump, Key::K},          // an unknown action too
      {"Jump=Escape", KeyAction::Jump, Key::Space},       // never the back key
      {",,Jump==,Use=x", KeyAction::Use, Key::X},         // empty pieces, letter case
      {"Jump=W", KeyAction::Forward, Key::Space},         // a key used twice moves
  };
  for (const Case& c : cases) EXPECT_EQ(KeyBindings::from_text(c.text).key(c.action), c.key) << c.text;
}

using Rect = eng::ControlPlacement::Rect;

TEST(ControlPlacement, MirroredResizedAndNeverUnderTheMinimum) {
  // A button 100 across, 130 left of the lower-right corner; and the right-half look pad.
  const Rect button{{1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-130, 290}};
  const Rect pad{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  const Rect wide{{0, 0}, {0, 0}, {0, 0.5f}, {300, 24}, {180, 40}};  // a bar from the lower left
  struct Case {
    const char* what;
    Rect design;
    eng::ControlLayout layout;
    bool resize;
    float minimum;
    Rect placed;
  };
  const Case cases[] = {
      {"as designed", button, {}, true, 0, button},
      {"left-handed", button, {true, 1}, true, 0, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {130, 290}}},
      {"larger", button, {false, 1.5f}, true, 0, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {150, 150}, {-130, 290}}},
      {"smaller", button, {false, 0.75f}, true, 40, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {75, 75}, {-130, 290}}},
      {"smaller than a finger",
       button,
       {false, 0.75f},
       true,
       104,
       {{1, 0}, {1, 0}, {0.5f, 0.5f}, {104, 104}, {-130, 290}}},
      {"a read-out keeps its size",
       button,
       {true, 1.5f},
       false,
       200,
       {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {130, 290}}},
      {"a stretched pad swaps halves", pad, {true, 1.5f}, true, 104, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}},
      {"the shape is kept", wide, {true, 1}, true, 44, {{1, 0}, {1, 0}, {1, 0.5f}, {550, 44}, {-180, 40}}},
  };
  for (const Case& c : cases) {
    const Rect got = eng::ControlPlacement::placed(c.design, c.layout, c.resize, c.minimum);
    EXPECT_EQ(got, c.placed) << c.what << ": size " << got.size.x << "," << got.size.y << " at " << got.position.x
                             << "," << got.position.y;
  }
}

TEST(ControlPlacement, MenuButtonsGrowEachSideAndRowsStretchApartAboutTheMiddle) {
  // A wide button in a row above the middle; a bar hanging from the top edge; a stretched panel.
  const Rect row{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 64}, {40, 90}};
  const Rect top{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {300, 50}, {0, -40}};
  const Rect panel{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  struct Case {
    const char* what;
    Rect design;
    bool resize;
    float minimum;
    float stretch;
    Rect placed;
  };
  const Case cases[] = {
      {"as designed", row, true, 44, 1, row},
      {"only the short side grows", row, true, 81, 1, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 81}, {40, 90}}},
      {"both sides grow", row, true, 300, 1, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {40, 90}}},
      {"stretched rows, then the minimum",
       row,
       true,
       104,
       1.5f,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 104}, {40, 135}}},
      {"stretched past the minimum",
       row,
       true,
       44,
       2,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 128}, {40, 180}}},
      {"a text moves but keeps its size",
       row,
       false,
       104,
       2,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 128}, {40, 180}}},
      {"an edge keeps its bar", top, true, 104, 2, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {300, 104}, {0, -40}}},
      {"a stretched panel stays", panel, true, 104, 2, panel},
  };
  for (const Case& c : cases) {
    const Rect got = eng::ControlPlacement::menu_placed(c.design, c.resize, c.minimum, c.stretch);
    EXPECT_EQ(got, c.placed) << c.what << ": size " << got.size.x << "," << got.size.y << " at " << got.position.x
                             << "," << got.position.y;
  }
  // The stretch: a point per reference pixel again where the room allows, never a shrink.
  struct Stretch {
    float points_per_unit, room, stretch;
  };
  const Stretch stretches[] = {{0.42f, 3.85f, 1.0f / 0.42f}, {0.42f, 1.5f, 1.5f}, {0.54f, 1.0f, 1.0f},
                               {1.5f, 2.0f, 1.0f},           {0.0f, 2.0f, 1.0f},  {0.5f, 0.8f, 1.0f}};
  for (const Stretch& s : stretches)
    EXPECT_FLOAT_EQ(eng::ControlPlacement::stretch(s.points_per_unit, s.room), s.stretch)
        << s.points_per_unit << " points a unit, room " << s.room;
}

TEST(LookTuning, DragsMiceAndSticksTurnByTheirOwnSpeedAndInvertTogether) {
  eng::log().set_echo(false);
  eng::Engine engine;
  eng::register_ui_module();
  eng::register_touch_kit_module();
  eng::install_touch_kit(engine);
  auto* controls = engine.service<eng::VirtualControls>();
  controls->set_look_tuning({2.0f, 0.5f, true});
  EXPECT_EQ(controls->tuned_touch_look({3, 1}), glm::vec2(6, -2));
  controls->add_mouse_look({10, 5});  // 0.08 look units a pixel, at half speed
  controls->add_stick_look({1, 1});   // a stick stands in for the thumb on the pad
  engine.step_frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(controls->axis("Mouse X"), 10 * 0.08f * 0.5f + 2.0f);
  EXPECT_FLOAT_EQ(controls->axis("Mouse Y"), -(5 * 0.08f * 0.5f) - 2.0f);
}

}  // namespace
