#pragma once
// The desktop's stand-ins for the screen's own buttons, for a player whose pointer is captured
// for looking (or who keeps a hand on the keyboard):
//
// ButtonKey, beside a ButtonWidget: the key named by `key` ("P", "Return", ... as the scenario
// language names keys) presses the button in the frame it goes down, as a click would, when
// the button is live, interactable and on top at its middle (a panel laid over it takes the
// key as it would take the click), and was so in the frame before (a button that the same
// press brought up does not take it too).
//
// KeyboardHint, beside a TextWidget: a small label of the key, shown only where there is a
// keyboard (Input::keyboard_present; a phone has none); with `while_captured` only while the
// pointer is captured as well (the hint that Escape frees it).

#include <string>

#include "platform/engine/behaviour.h"

namespace eng {

class ButtonKey : public Behaviour {
  ENG_CLASS(ButtonKey, Behaviour)

 public:
  std::string key;

  void on_frame() override;
  void on_disable() override;
  SetupFault setup_fault() const;

 private:
  bool on_top_ = false;  // the button was on top at its middle in the previous frame
};

class KeyboardHint : public Behaviour {
  ENG_CLASS(KeyboardHint, Behaviour)

 public:
  bool while_captured = false;

  void on_start() override { on_frame(); }
  void on_frame() override;
};

}  // namespace eng
