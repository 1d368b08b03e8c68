#pragma once
// Collision shapes attached to objects: boxes, spheres, capsules, cylinders, cones and convex
// hulls of given points, each following its object's world placement (position, rotation,
// scale) and layer. A collider with no rigid body on its
// object or an ancestor is static geometry; a trigger collider reports overlaps and never blocks.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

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
// Most corner points a hull collider takes; a longer list is refused.
inline constexpr size_t kMaxHullPoints = 256;

// A collider's shape in world units, after its object's scale.
struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Cone, Hull };
  Kind kind = Kind::Box;
  glm::vec3 half_extents{0.0f};   // box: half the size along each of the object's axes
  float radius = 0.0f;            // sphere, capsule, cylinder, cone (the cone's base)
  float height = 0.0f;            // along the object's y: capsule end to end (at least 2 × radius),
                                  // cylinder and cone base to top
  std::vector<glm::vec3> points;  // hull: corners from the centre, along the object's axes

  // Half the size of the box round the shape, along the object's axes, and that box's centre
  // from the shape's centre (off centre only for a hull).
  glm::vec3 bounds_half_extents() const;
  glm::vec3 bounds_offset() const;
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

// A cylinder along the object's y axis with flat ends; fields "radius" (default 0.5) and
// "height" (default 1), so by default it fills the unit cube as the built-in cylinder mesh
// does. The radius scales with the larger of the x and z scales, the height with the y scale.
class CylinderCollider : public Collider {
  ENG_CLASS(CylinderCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  ColliderGeometry world_geometry() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.0f;
};

// A cone along the object's y axis: a round base of "radius" (default 0.5) at −height/2 below
// the centre and its tip at +height/2 ("height", default 1), as the built-in cone mesh. Scales
// as the cylinder.
class ConeCollider : public Collider {
  ENG_CLASS(ConeCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  ColliderGeometry world_geometry() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.0f;
};

// The smallest convex solid round a list of corners; field "points" (offsets from the centre
// in the object's own axes, scaled with it; default the unit cube's eight corners). A list that
// encloses no volume, holds a point that is not finite or is longer than kMaxHullPoints is
// refused (a scene file that gives one is refused) and the old corners stay.
class HullCollider : public Collider {
  ENG_CLASS(HullCollider, Collider)

 public:
  const std::vector<glm::vec3>& points() const { return points_; }
  // Takes the corners and answers with an empty text, or keeps the old ones and answers with
  // what is wrong with the list.
  [[nodiscard]] std::string set_points(const std::vector<glm::vec3>& points);
  ColliderGeometry world_geometry() const override;

 private:
  static std::vector<glm::vec3> unit_cube_corners();
  std::vector<glm::vec3> points_ = unit_cube_corners();
};

}  // namespace eng
