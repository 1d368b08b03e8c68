#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the
// world placement derived from the parent chain. Units are world units and radians. Every
// change puts the object on the engine's list of changed objects (Engine::changed_objects).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  glm::vec3 local_position() const { return position_; }
  glm::quat local_rotation() const { return rotation_; }
  glm::vec3 local_scale() const { return scale_; }
  // The setters refuse a value that is not finite (infinity, NaN): the object keeps its place.
  void set_local_position(glm::vec3 p);
  void set_local_rotation(glm::quat r);
  void set_local_scale(glm::vec3 s);
  // Euler angles in degrees (pitch about x, yaw about y, roll about z), applied z, x, y.
  glm::vec3 local_euler_degrees() const;
  void set_local_euler_degrees(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossy_scale() const;
  void set_position(glm::vec3 world);
  void set_rotation(glm::quat world);

  // Object space to world space, and the inverse.
  glm::mat4 local_to_world() const;
  glm::mat4 world_to_local() const { return glm::inverse(local_to_world()); }
  glm::vec3 transform_point(glm::vec3 local) const;
  glm::vec3 inverse_transform_point(glm::vec3 world) const;
  glm::vec3 transform_direction(glm::vec3 local) const { return rotation() * local; }

  // The object's axes in world space: +z forward, +y up, +x right.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  // Turns the object so +z points at `target` (world), keeping `world_up` as up.
  void look_at(glm::vec3 target, glm::vec3 world_up = glm::vec3(0, 1, 0));
  void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }

  Object& owner() const { return *owner_; }

 private:
  Object* owner_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
};

// A rotation that turns +z to `forward` with `up` as up (forward need not be normalised).
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

}  // namespace eng
