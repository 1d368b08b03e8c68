#pragma once
// A body moved by the physics simulation: mass, gravity, velocity and pushes. The colliders on
// its object and below it (up to the next rigid body) are its shape; each fixed step (0.02 s of
// game time) the simulation's result is written back into the object's transform.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
class BulletSpace;
struct BodyProxy;
}  // namespace physics_detail

// Smallest mass a body takes (kilograms); a non-positive "mass" field is raised to it with a
// warning.
inline constexpr float kMinBodyMass = 0.001f;

// Fields: "mass" (kilograms, > 0; default 1), "kinematic" (moved only by its transform, which
// the simulation follows and which pushes other bodies; default false), "use_gravity"
// (default true). A body counts while live; while not live its colliders are static geometry.
// Moving the object's transform by hand teleports the body at the next fixed step and keeps
// its velocity.
class RigidBody : public Component {
  ENG_CLASS(RigidBody, Component)

 public:
  float mass() const { return mass_; }
  void set_mass(float kilograms);
  bool kinematic() const { return kinematic_; }
  void set_kinematic(bool kinematic);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use_gravity);

  // Linear velocity (world units per second) and angular velocity (radians per second about
  // each world axis). A kinematic body reports the velocity its transform moved with.
  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 world_units_per_second);
  glm::vec3 angular_velocity() const;
  void set_angular_velocity(glm::vec3 radians_per_second);

  // An instant change of momentum through the centre of mass (kilograms × world units per
  // second): the velocity changes by impulse / mass at once. Kinematic bodies ignore it.
  void add_impulse(glm::vec3 impulse);

  // An instant push away from an explosion at `centre` (world). The body's distance d from
  // `centre` to its position gives an impulse of `force` × (1 − d / radius), nothing when
  // d ≥ radius. The push points from `centre` moved down by `upwards_modifier` world units to
  // the body (straight up if they coincide), so a positive modifier lifts bodies. A heavier
  // body gains less speed (impulse / mass). Non-finite input or a negative radius: a warning
  // and no push.
  void add_explosion_force(float force, glm::vec3 centre, float radius, float upwards_modifier = 0.0f);

  // Goes up by one whenever mass, kinematic or use_gravity changes.
  uint32_t revision() const { return revision_; }

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  friend class PhysicsWorld;
  friend class physics_detail::BulletSpace;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool use_gravity_ = true;
  uint32_t revision_ = 0;
  // The velocities while the body is not in a physics world (kept for when it joins).
  glm::vec3 velocity_{0.0f};
  glm::vec3 angular_velocity_{0.0f};
  physics_detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace eng
