#pragma once
// Collision shapes attached to objects: boxes, spheres and capsules that follow their object's
// world placement (position, rotation, scale) and layer. A collider with no rigid body on its
// object or an ancestor is static geometry; a trigger collider reports overlaps and never blocks.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class CharacterMover;
class RigidBody;
class PhysicsWorld;
namespace physics_detail {
class BulletSpace;
struct ColliderProxy;
}  // namespace physics_detail

// Smallest size, radius or height a collider takes (world units); smaller or non-positive
// values are raised to it (with a warning when they come from a field).
inline constexpr float kMinColliderSize = 0.001f;

// A collider's shape in world units, after its object's scale.
struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 half_extents{0.0f};  // box: half the size along each of the object's axes
  float radius = 0.0f;           // sphere and capsule
  float height = 0.0f;           // capsule: end to end along the object's y, at least 2 × radius
};

// The base of every collider. Fields: "is_trigger", "center" (offset from the object's origin
// in the object's own axes, scaled with it) and the inherited "enabled". A collider counts
// only while live (enabled and its object active); it joins the physics world when attached
// and leaves it when taken off, and does nothing when the engine has no physics world.
class Collider : public Component {
  ENG_CLASS(Collider, Component)

 public:
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger);
  glm::vec3 center() const { return center_; }
  void set_center(glm::vec3 offset);

  // The rigid body that moves this collider: the first RigidBody found on the object or its
  // ancestors, nearest first, if that body is live; nullptr for static geometry.
  RigidBody* attached_body() const;
  // Centre of the shape in world space, and the shape's world dimensions.
  glm::vec3 world_center() const;
  virtual ColliderGeometry world_geometry() const = 0;

  // Goes up by one whenever a field that shapes the collider changes.
  uint32_t revision() const { return revision_; }

 protected:
  void on_attached() override;
  void on_detached() override;
  void on_enabled_changed() override;
  // A field that shapes the collider changed: a new revision, caught up with at the next query.
  void changed();
  // `value` when positive, else a warning naming this collider and kMinColliderSize.
  float checked_size(float value, const char* field) const;

 private:
  friend class PhysicsWorld;
  friend class CharacterMover;
  friend class physics_detail::BulletSpace;
  bool is_trigger_ = false;
  glm::vec3 center_{0.0f};
  uint32_t revision_ = 0;
  physics_detail::ColliderProxy* proxy_ = nullptr;
};

// A box; field "size" (world units before scale, each side > 0; default 1 × 1 × 1).
class BoxCollider : public Collider {
  ENG_CLASS(BoxCollider, Collider)

 public:
  glm::vec3 size() const { return size_; }
  void set_size(glm::vec3 size);
  ColliderGeometry world_geometry() const override;

 private:
  glm::vec3 size_{1.0f};
};

// A sphere; field "radius" (world units before scale, > 0; default 0.5). Under non-uniform
// scale the largest axis scale applies.
class SphereCollider : public Collider {
  ENG_CLASS(SphereCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  ColliderGeometry world_geometry() const override;

 private:
  float radius_ = 0.5f;
};

// A capsule along the object's y axis; fields "radius" (default 0.5) and "height" (end to
// end, default 2; a height below 2 × radius makes it a sphere). The radius scales with the
// larger of the x and z scales, the height with the y scale.
class CapsuleCollider : public Collider {
  ENG_CLASS(CapsuleCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  ColliderGeometry world_geometry() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace eng
