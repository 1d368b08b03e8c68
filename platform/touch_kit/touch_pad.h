#pragma once
// The track-pad: the right-hand look area. A finger that lands on it and moves turns the view
// through the "Mouse X" and "Mouse Y" axes (`sensitivity` look units per reference pixel of
// movement). `IsPressed` tells whether a finger rests on it, or the captured mouse turns the
// view in this frame (the desktop's way of working the pad); a scenario presses it with
// `trackpad on|off` (a resting finger that does not move).

#include "platform/touch_kit/touch_control.h"

namespace eng {

class TouchPad : public TouchControl {
  ENG_CLASS(TouchPad, TouchControl)

 public:
  float sensitivity = 0.12f;

  bool pressed() const override { return contact_held_ || script_pressed_ || pointer_looking_; }
  bool IsPressed() { return pressed(); }
  void set_script_pressed(bool on) { script_pressed_ = on; }

  void contact_moved(glm::vec2 point, glm::vec2 delta) override;
  void feed(VirtualControls& controls) override;
  void on_disable() override;

 private:
  glm::vec2 motion_{0.0f};  // screen pixels moved this frame
  bool script_pressed_ = false;
  bool pointer_looking_ = false;  // the captured mouse turned the view this frame
};

}  // namespace eng
