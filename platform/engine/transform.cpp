/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain
 * on every call, so nothing is cached and the cost grows with depth. World setters convert into
 * the parent's space and then go through the local setters, the one place where values are
 * checked, stored and reported to the owner with note_changed.
 */
#include "platform/engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.h"

namespace eng {

namespace {
// A placement that is not finite would spread through every child, the physics and the
// camera, and never recover: the setters refuse it and keep the old one.
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(glm::quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

void Transform::set_local_position(glm::vec3 p) {
  if (!finite(p) || p == position_) return;
  position_ = p;
  owner_->note_changed();
}

// Normalising comes before the comparison, so a rescaled copy of the current rotation is no
// change. The opposite-signed quaternion is the same rotation but compares as different, and is
// reported.
void Transform::set_local_rotation(glm::quat r) {
  r = glm::normalize(r);
  if (!finite(r) || r == rotation_) return;
  rotation_ = r;
  owner_->note_changed();
}

void Transform::set_local_scale(glm::vec3 s) {
  if (!finite(s) || s == scale_) return;
  scale_ = s;
  owner_->note_changed();
}

glm::vec3 Transform::local_euler_degrees() const { return glm::degrees(glm::eulerAngles(rotation_)); }

void Transform::set_local_euler_degrees(glm::vec3 degrees) { set_local_rotation(glm::quat(glm::radians(degrees))); }

// Scale applies first, then rotation, then translation, then the parent's matrix. With scale 2, no
// rotation and position (1, 0, 0), local point (1, 0, 0) lands at (3, 0, 0) in the parent.
glm::mat4 Transform::local_to_world() const {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_) * glm::scale(glm::mat4(1.0f), scale_);
  if (const Object* p = owner_->parent()) return p->transform().local_to_world() * m;
  return m;
}

glm::vec3 Transform::position() const {
  if (const Object* p = owner_->parent()) return p->transform().transform_point(position_);
  return position_;
}

glm::quat Transform::rotation() const {
  if (const Object* p = owner_->parent()) return p->transform().rotation() * rotation_;
  return rotation_;
}

// Multiplies scales axis by axis and ignores rotations, so it is exact only while the rotated axes
// still line up with the parent's.
glm::vec3 Transform::lossy_scale() const {
  if (const Object* p = owner_->parent()) return p->transform().lossy_scale() * scale_;
  return scale_;
}

void Transform::set_position(glm::vec3 world) {
  if (const Object* p = owner_->parent())
    set_local_position(p->transform().inverse_transform_point(world));
  else
    set_local_position(world);
}

void Transform::set_rotation(glm::quat world) {
  // World is parent times local, so local is the inverse parent times world: under a parent yawed
  // 30 degrees, a world yaw of 90 is stored as 60.
  if (const Object* p = owner_->parent())
    set_local_rotation(glm::inverse(p->transform().rotation()) * world);
  else
    set_local_rotation(world);
}

glm::vec3 Transform::transform_point(glm::vec3 local) const {
  return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(glm::vec3 world) const {
  return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
  const glm::vec3 dir = target - position();
  // The limit is on squared distance, so it means 1e-6 units. Returning here keeps the current
  // rotation, where look_rotation would answer with identity.
  if (glm::dot(dir, dir) < 1e-12f) return;
  set_rotation(look_rotation(dir, world_up));
}

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Looking straight along `up`: pick any right axis perpendicular to forward.
    r = glm::cross(glm::vec3(0, 0, 1), f);
    // When forward lies along z as well, the z axis gives no perpendicular either, but x then
    // does.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Both inputs are perpendicular unit vectors, so the result needs no normalising.
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: x = right, y = up, z = forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace eng
