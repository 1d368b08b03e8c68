#pragma once
// A kinematic capsule for the player and NPCs: it moves only when told to, sliding along solid
// colliders, climbing low steps and knowing whether it stands on the ground. It is itself a
// capsule collider (rays hit it, triggers see it), upright along its object's y axis.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"

namespace eng {

// Fields (besides the capsule's "radius", "height" and "center"): "step_height" (tallest
// ledge climbed without jumping, world units, ≥ 0; default 0.3) and "slope_limit_degrees"
// (steepest ground it stands on and walks up, 0..90; default 45).
class CharacterMover : public CapsuleCollider {
  ENG_CLASS(CharacterMover, CapsuleCollider)

 public:
  float step_height() const { return step_height_; }
  void set_step_height(float world_units);
  float slope_limit_degrees() const { return slope_limit_degrees_; }
  void set_slope_limit_degrees(float degrees);

  // Moves the object by `displacement` (world units; gravity is the caller's part). Solid
  // colliders of other objects block it: a blocked move slides along the surface, keeping the
  // part of the motion along it; ledges up to step_height are climbed; ground steeper than the
  // slope limit is a wall. A mover that stood on the ground and is not moving up stays on it
  // when the ground falls away by up to step_height (stairs, downhill). Triggers never block.
  // Other colliders are seen where their objects are now, as queries see them. Returns the
  // displacement actually made.
  // Without a physics world, or while the mover is not live, the object simply moves.
  // Non-finite input: a warning and no move.
  glm::vec3 move(glm::vec3 displacement);

  // Whether the last move ended standing on walkable ground.
  bool grounded() const { return grounded_; }
  // Unit normal of the ground under the mover after the last move ((0, 1, 0) when airborne).
  glm::vec3 ground_normal() const { return ground_normal_; }

  // Gap kept between the capsule and what it touches (world units).
  static constexpr float kSkin = 0.01f;

 private:
  // What a move started from and the space it saw. A move that starts as the last one did,
  // in a space that has not changed since, ends as that one did (a character standing still
  // moves by the same nothing every frame), so it is not worked out again.
  struct MoveStart {
    uint64_t space_changes = 0;
    const void* shape = nullptr;
    glm::vec3 displacement{0.0f};
    glm::vec3 centre{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float step_height = 0.0f;
    float slope_limit_degrees = 0.0f;
    bool grounded = false;
    bool operator==(const MoveStart&) const = default;
  };

  float step_height_ = 0.3f;
  float slope_limit_degrees_ = 45.0f;
  bool grounded_ = false;
  glm::vec3 ground_normal_{0.0f, 1.0f, 0.0f};
  bool have_last_move_ = false;
  MoveStart last_start_;
  glm::vec3 last_moved_{0.0f};
};

}  // namespace eng
