#pragma once
// Aim assist for aiming by touch: while a finger works the look pad (VirtualControls::
// finger_looking) and the view rests within `radius` degrees of an enemy's body centre in
// clear view, the look slows (down to `slowest` of its speed at the centre) and the view is
// pulled gently toward that centre (at most `pull_speed` degrees a second, never past it).
// With the mouse or the keyboard it does nothing. It sits on the player beside PlayerMotion,
// which asks it each frame for the look factor and the pull (yaw by the body, pitch by the
// camera rig). Angles degrees; distances world units; the pull is per second of game time.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace eng {

namespace aim_assist {

// How far the view along `forward` is off the line from `eye` to `target`: the turn (yaw,
// positive to the right) and the tilt (pitch, positive up) that would put it on the target.
glm::vec2 aim_offset(glm::vec3 eye, glm::vec3 forward, glm::vec3 target);

// The look's speed factor for a view `off` degrees (the length of the offset) from a target:
// 1 at `radius` and beyond, falling linearly to `slowest` at the centre.
float look_factor(float off, float radius, float slowest);

// This frame's pull toward a target at `offset` (aim_offset): along the offset, at most
// `pull_speed` × `dt` degrees and never past the target; nothing beyond `radius`.
glm::vec2 pull(glm::vec2 offset, float radius, float pull_speed, float dt);

}  // namespace aim_assist

class AimAssist : public Behaviour {
  ENG_CLASS(AimAssist, Behaviour)

 public:
  float radius = 6.0f;
  float slowest = 0.45f;
  float pull_speed = 4.0f;
  float range = 60.0f;
  float body_middle = 0.9f;  // the body centre's height above an NPC's feet
  std::vector<int32_t> cover_layers{0};

  // This frame's factor on the look speed (1: no assist) and pull in degrees (yaw, pitch).
  float frame_look_factor() const { return frame().factor; }
  glm::vec2 frame_pull() const { return frame().pull; }

 private:
  struct Frame {
    float factor = 1.0f;
    glm::vec2 pull{0.0f};
  };
  const Frame& frame() const;
  Frame work_out() const;

  mutable Frame frame_;
  mutable uint64_t frame_number_ = 0;
};

}  // namespace eng
