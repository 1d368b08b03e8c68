#include "platform/touch_kit/touch_pad.h"

#include "platform/engine/class_builder.h"
#include "platform/touch_kit/virtual_controls.h"

namespace eng {

ENG_DESCRIBE(TouchPad, b) {
  b.field(ENG_NAME(sensitivity));
  b.method(ENG_NAME(IsPressed));
}

void TouchPad::contact_moved(glm::vec2, glm::vec2 delta) { motion_ += delta; }

void TouchPad::feed(VirtualControls& controls) {
  // Reference pixels, so a swipe across the same share of the screen turns as far on any size.
  const glm::vec2 turn = controls.tuned_touch_look(motion_ / ui_scale() * sensitivity);
  motion_ = glm::vec2(0.0f);
  pointer_looking_ = controls.pointer_looking();
  if (turn.x != 0.0f) controls.add_frame_motion("Mouse X", turn.x);
  if (turn.y != 0.0f) controls.add_frame_motion("Mouse Y", turn.y);
}

void TouchPad::on_disable() {
  TouchControl::on_disable();
  motion_ = glm::vec2(0.0f);
  pointer_looking_ = false;
}

}  // namespace eng
