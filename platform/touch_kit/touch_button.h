#pragma once
// An on-screen button of the touch controls (FIRE, ZOOM, JUMP, ...): it holds the virtual
// button named by `button` while a finger (or the mouse pointer) rests on it, and shows it by
// dimming its image to `held_alpha` of its resting opacity meanwhile. A button that names an
// `axis` instead (e.g. "Mouse Scroll Wheel", for a weapon-switch icon) moves that axis by
// `axis_step` for one frame on each press; a `two_sided` one (the switch's two arrows) moves it
// back by `axis_step` when the press lands on its left half.

#include <string>

#include "platform/touch_kit/touch_control.h"

namespace eng {

class TouchButton : public TouchControl {
  ENG_CLASS(TouchButton, TouchControl)

 public:
  std::string button = "Fire";
  float held_alpha = 1.6f;  // opacity while held, as a multiple of the resting opacity
  std::string axis;         // empty: a button; else the axis each press moves
  float axis_step = 1.0f;   // how far a press moves `axis`
  bool two_sided = false;   // a press on the left half moves `axis` the other way

  void contact_began(glm::vec2 point) override;
  void contact_ended() override;
  void on_disable() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;

 private:
  void show(bool held);
  float resting_alpha_ = -1.0f;  // the image's opacity before the first press
};

}  // namespace eng
