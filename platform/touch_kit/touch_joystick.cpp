/*
 * Turns a contact on the ring, or a stick set by the script, into axis motion. Contacts store a
 * raw offset through place_knob, which also moves the knob; once a frame feed, run after the
 * contacts, shapes that offset and adds it to the two walking axes. The shaped value stays in
 * stick_ until the next feed.
 */
#include "platform/touch_kit/touch_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/rect_layout.h"

namespace eng {

ENG_DESCRIBE(TouchJoystick, b) {
  b.check([](const TouchJoystick& c) { return c.setup_fault(); });
  b.field(ENG_NAME(joystickTouched)).field(ENG_NAME(dead_zone)).field(ENG_NAME(knob));
  b.method(ENG_NAME(touchCheck));
}

glm::vec2 TouchJoystick::shape_stick(glm::vec2 raw, float dead_zone) {
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0.0f);
  // With a zone of 0.15, a raw (0.575, 0) gives (0.575 - 0.15) / 0.85 = 0.5. The cap at 0.95 keeps
  // the divisor above zero.
  const float zone = std::clamp(std::isfinite(dead_zone) ? dead_zone : 0.0f, 0.0f, 0.95f);
  const float length = glm::length(raw);
  if (length <= zone || length == 0.0f) return glm::vec2(0.0f);
  const float travel = std::min(length, 1.0f);
  return raw / length * ((travel - zone) / (1.0f - zone));
}

void TouchJoystick::place_knob(glm::vec2 raw) {
  // Stored before the knob is looked up, so the stick works without one.
  raw_ = glm::length(raw) > 1.0f ? glm::normalize(raw) : raw;
  Object* k = knob.get();
  if (!k) return;
  RectLayout* knob_layout = k->get<RectLayout>();
  const RectLayout* ring = object().get<RectLayout>();
  if (knob_layout && ring) knob_layout->position = raw_ * (ring->size * 0.5f);
}

void TouchJoystick::contact_began(glm::vec2 point) {
  TouchControl::contact_began(point);
  contact_moved(point, glm::vec2(0.0f));
}

void TouchJoystick::contact_moved(glm::vec2 point, glm::vec2) {
  const auto rect = screen_rect();
  if (!rect) return;
  // A rectangle 200 pixels wide has radius 100, so a point 50 right of its centre gives (0.5, 0).
  // The floor of 1 prevents a division by zero.
  const float radius = std::max(rect->size().x, 1.0f) * 0.5f;
  place_knob((point - rect->center()) / radius);
}

void TouchJoystick::contact_ended() {
  TouchControl::contact_ended();
  place_knob(glm::vec2(0.0f));
}

void TouchJoystick::feed(VirtualControls& controls) {
  keys_held_ = controls.movement_keys_held();
  // A finger wins over the script.
  if (script_stick_ && !contact_held_) place_knob(*script_stick_);
  if (!pressed()) place_knob(glm::vec2(0.0f));
  stick_ = shape_stick(raw_, dead_zone);
  controls.add_frame_motion("Horizontal", stick_.x);
  controls.add_frame_motion("Vertical", stick_.y);
}

void TouchJoystick::on_frame() {
  if (pressed()) shooter_hooks(engine()).joystick_pressed(*this);
}

void TouchJoystick::on_disable() {
  TouchControl::on_disable();
  place_knob(glm::vec2(0.0f));
  stick_ = glm::vec2(0.0f);
  keys_held_ = false;
}

}  // namespace eng

namespace eng {

SetupFault TouchJoystick::setup_fault() const {
  // Written as a negated range so that NaN fails too.
  if (!(dead_zone >= 0.0f && dead_zone <= 0.95f)) return SetupFault{"dead_zone", "must be 0 to 0.95"};
  return {};
}

}  // namespace eng
