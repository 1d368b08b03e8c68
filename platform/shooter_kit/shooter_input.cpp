/*
 * Turns the virtual touch controls into one cached reading per frame. The first call to state() in
 * a frame clears the old reading, fetches the buttons and axes from VirtualControls and bounds the
 * stick and look values; later calls in that frame return the same copy. set_sprint_held() edits
 * that copy, so its change ends when the next frame's reading replaces it.
 */
#include "platform/shooter_kit/shooter_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/touch_kit/virtual_controls.h"

namespace eng {

namespace {
// Input as the game may use it: no value that is not finite, none beyond what it can turn into.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }
// Shortens a stick longer than 1 and keeps its direction, so a diagonal is no faster than a
// straight push: (1, 1) becomes about (0.71, 0.71). Shorter sticks pass unchanged. The length is
// taken in double because squaring very large floats would overflow.
glm::vec2 bounded_stick(glm::vec2 v) {
  v = {finite_or_zero(v.x), finite_or_zero(v.y)};
  const double length = std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
  if (length > 1.0) v = glm::vec2(static_cast<float>(v.x / length), static_cast<float>(v.y / length));
  return v;
}
// Each axis is clamped by itself. The finite test comes first because std::clamp would let a NaN
// through; an infinite value therefore gives 0, not kMaxLook.
glm::vec2 bounded_look(glm::vec2 v) {
  return {std::clamp(finite_or_zero(v.x), -ShooterInput::kMaxLook, ShooterInput::kMaxLook),
          std::clamp(finite_or_zero(v.y), -ShooterInput::kMaxLook, ShooterInput::kMaxLook)};
}
}  // namespace

ENG_DESCRIBE(ShooterInput, b) {
  // Read-only views of the state for `dump` and `expect field`; sprint_held is writable.
  const auto ro = [](auto get) { return [get](const ShooterInput& s) { return get(s.state()); }; };
  // Setter for the read-only properties: it accepts a value of whatever type the property has and
  // drops it.
  const auto ignore = [](ShooterInput&, auto) {};
  b.property<bool>("fire_pressed", ro([](const State& s) { return s.fire_pressed; }), ignore);
  b.property<bool>("fire_held", ro([](const State& s) { return s.fire_held; }), ignore);
  b.property<bool>("zoom_pressed", ro([](const State& s) { return s.zoom_pressed; }), ignore);
  b.property<bool>("jump_pressed", ro([](const State& s) { return s.jump_pressed; }), ignore);
  b.property<bool>("crouch_held", ro([](const State& s) { return s.crouch_held; }), ignore);
  b.property<bool>("sprint_held", ro([](const State& s) { return s.sprint_held; }),
                   [](ShooterInput& s, bool v) { s.set_sprint_held(v); });
  b.property<bool>("reload_pressed", ro([](const State& s) { return s.reload_pressed; }), ignore);
  b.property<bool>("use_pressed", ro([](const State& s) { return s.use_pressed; }), ignore);
  b.property<float>("weapon_scroll", ro([](const State& s) { return s.weapon_scroll; }), ignore);
  b.property<glm::vec2>("move", ro([](const State& s) { return s.move; }), ignore);
  b.property<glm::vec2>("look", ro([](const State& s) { return s.look; }), ignore);
}

const ShooterInput::State& ShooterInput::state() const {
  const uint64_t frame = engine().time().frame_count();
  if (frame == frame_) return state_;
  frame_ = frame;
  // Reset before the service lookup, so that without VirtualControls nothing from an earlier frame
  // stays pressed.
  state_ = State{};
  const VirtualControls* c = engine().service<VirtualControls>();
  if (!c) return state_;
  state_.fire_pressed = c->down("Fire");
  state_.fire_held = c->held("Fire");
  state_.zoom_pressed = c->down("Zoom");
  state_.jump_pressed = c->down("Jump");
  state_.crouch_held = c->held("Crouch");
  state_.sprint_held = c->held("Sprint");
  state_.reload_pressed = c->down("Reload");
  state_.use_pressed = c->down("Use");
  state_.weapon_scroll = c->axis("Mouse Scroll Wheel");
  state_.move = bounded_stick({c->axis("Horizontal"), c->axis("Vertical")});
  state_.look = bounded_look({c->axis("Mouse X"), c->axis("Mouse Y")});
  return state_;
}

void ShooterInput::set_sprint_held(bool held) {
  state();  // take this frame's reading first, so the write holds for the rest of the frame
  state_.sprint_held = held;
}

}  // namespace eng
