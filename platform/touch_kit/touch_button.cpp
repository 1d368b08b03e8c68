/*
 * Turns a contact into either a hold on a virtual button, kept until the contact ends, or a single
 * motion of an axis. The image's opacity follows the contact in both cases. A named axis takes
 * precedence over the button name, here and in the set-up check.
 */
#include "platform/touch_kit/touch_button.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/image_widget.h"

namespace eng {

ENG_DESCRIBE(TouchButton, b) {
  b.check([](const TouchButton& c) { return c.setup_fault(); });
  b.field(ENG_NAME(button))
      .field(ENG_NAME(held_alpha))
      .field(ENG_NAME(axis))
      .field(ENG_NAME(axis_step))
      .field(ENG_NAME(two_sided));
}

void TouchButton::show(bool held) {
  ImageWidget* image = object().get<ImageWidget>();
  if (!image) return;
  // Read once, while still negative, because later the image may carry the held opacity: 0.5 at
  // the default 1.6 shows as 0.8, and taking that as the resting value would brighten each press
  // further.
  if (resting_alpha_ < 0.0f) resting_alpha_ = image->alpha();
  image->set_alpha(held ? std::clamp(resting_alpha_ * held_alpha, 0.0f, 1.0f) : resting_alpha_);
}

void TouchButton::contact_began(glm::vec2 point) {
  TouchControl::contact_began(point);
  if (auto* controls = engine().service<VirtualControls>()) {
    // An unknown button or axis name is logged by the controls (and refused at scene load).
    if (axis.empty()) {
      static_cast<void>(controls->hold(button, ControlSource::Touch, true));
    } else {
      const auto rect = screen_rect();
      // A press exactly on the middle, or one with no known rectangle, moves the axis forward.
      const bool back = two_sided && rect && point.x < rect->center().x;
      static_cast<void>(controls->add_motion(axis, back ? -axis_step : axis_step));
    }
  }
  show(true);
}

void TouchButton::contact_ended() {
  TouchControl::contact_ended();
  // Only a hold needs releasing; an axis had its whole motion when the contact began.
  if (auto* controls = engine().service<VirtualControls>())
    if (axis.empty()) static_cast<void>(controls->hold(button, ControlSource::Touch, false));  // as above
  show(false);
}

void TouchButton::on_disable() {
  // Disabling in mid-press must let the virtual button go and restore the image, or the touch hold
  // would outlast the control.
  if (contact_held_) contact_ended();
  TouchControl::on_disable();
}

}  // namespace eng

namespace eng {

SetupFault TouchButton::setup_fault() const {
  if (!axis.empty()) {
    if (!VirtualControls::is_axis(axis)) return SetupFault{"axis", "no virtual axis \"" + axis + "\""};
    return {};
  }
  if (!VirtualControls::is_button(button)) return SetupFault{"button", "no virtual button \"" + button + "\""};
  return {};
}

}  // namespace eng
