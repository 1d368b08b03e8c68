#pragma once
// The on-screen joystick (bottom left): a ring with a knob child that follows the finger.
// The stick is the finger's offset from the ring's centre in ring radii, at most 1; inside
// the dead zone it reads 0, beyond it the remaining travel is stretched back to 0..1. It
// walks the player through the "Horizontal" and "Vertical" axes. `joystickTouched` is raised
// by the method "touchCheck"; the kit itself never schedules it - a game does, through the
// joystick_pressed point of ShooterHooks, which the joystick calls each frame it is pressed.
// A scenario holds the stick with `joystick X Y` (set_script_stick).

#include <optional>

#include "platform/engine/ref.h"
#include "platform/touch_kit/touch_control.h"

namespace eng {

class RectLayout;

class TouchJoystick : public TouchControl {
  ENG_CLASS(TouchJoystick, TouchControl)

 public:
  bool joystickTouched = false;
  float dead_zone = 0.15f;  // fraction of the ring radius, 0..0.95
  Ref<Object> knob;         // the child that is moved with the stick (optional)

  // The stick after the dead zone, each axis -1..1, right and up positive.
  glm::vec2 stick() const { return stick_; }
  // Held by a finger or the script, or, on a desktop, by the movement keys that stand in for it.
  bool pressed() const override { return contact_held_ || script_stick_.has_value() || keys_held_; }

  // The script holds the stick at (x, y) (clamped to the unit circle), or lets go.
  void set_script_stick(std::optional<glm::vec2> stick) { script_stick_ = stick; }

  void touchCheck() { joystickTouched = true; }

  void contact_began(glm::vec2 point) override;
  void contact_moved(glm::vec2 point, glm::vec2 delta) override;
  void contact_ended() override;
  void feed(VirtualControls& controls) override;
  void on_frame() override;
  void on_disable() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;

  // The stick a raw offset (ring radii, any length) gives with a dead zone: clamped to length
  // 1, 0 inside the dead zone, the rest stretched to 0..1.
  static glm::vec2 shape_stick(glm::vec2 raw, float dead_zone);

 private:
  void place_knob(glm::vec2 raw);
  glm::vec2 raw_{0.0f};  // the finger's offset in ring radii, clamped to length 1
  glm::vec2 stick_{0.0f};
  std::optional<glm::vec2> script_stick_;
  bool keys_held_ = false;
};

}  // namespace eng
