#pragma once
// The player's input state: this frame's reading of the touch-controls kit's virtual buttons
// and axes, as the player, the camera, the weapons and the game read it. The state is taken
// afresh at the first read of each frame, whichever behaviour reads first, so every reader
// sees the same frame; "sprint held" can be written (set false) and stays so for the rest of
// the frame.
//
//   fire pressed   "Fire" went down this frame      fire held     "Fire" is down
//   zoom pressed   "Zoom" went down                 jump pressed  "Jump" went down
//   crouch held    "Crouch" is down                 sprint held   "Sprint" is down
//   reload pressed "Reload" went down               use pressed   "Use" went down
//   weapon scroll  "Mouse Scroll Wheel" (non-zero when the player switches weapon)
//   move           ("Horizontal", "Vertical"), each -1..1
//                  (a value that is not finite reads 0, and a stick longer than 1 reads 1)
//   look           ("Mouse X", "Mouse Y"), look units this frame, within +-kMaxLook
//                  (a value that is not finite reads 0)
// Without VirtualControls in the launch everything reads released and zero.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace eng {

class ShooterInput : public Behaviour {
  ENG_CLASS(ShooterInput, Behaviour)

 public:
  bool fire_pressed() const { return state().fire_pressed; }
  bool fire_held() const { return state().fire_held; }
  bool zoom_pressed() const { return state().zoom_pressed; }
  bool jump_pressed() const { return state().jump_pressed; }
  bool crouch_held() const { return state().crouch_held; }
  bool sprint_held() const { return state().sprint_held; }
  bool reload_pressed() const { return state().reload_pressed; }
  bool use_pressed() const { return state().use_pressed; }
  float weapon_scroll() const { return state().weapon_scroll; }
  glm::vec2 move() const { return state().move; }
  glm::vec2 look() const { return state().look; }
  // The most look a frame gives, either way: far beyond any swipe, and small enough that the
  // headings it turns stay finite.
  static constexpr float kMaxLook = 10000.0f;

  void set_sprint_held(bool held);

  struct State {
    bool fire_pressed = false, fire_held = false, zoom_pressed = false, jump_pressed = false;
    bool crouch_held = false, sprint_held = false, reload_pressed = false, use_pressed = false;
    float weapon_scroll = 0;
    glm::vec2 move{0.0f}, look{0.0f};
  };
  // This frame's state (read afresh at the first call of a frame).
  const State& state() const;

 private:
  mutable State state_;
  mutable uint64_t frame_ = 0;  // the frame state_ was read in (0: never)
};

}  // namespace eng
