/*
 * Turns a collider's fields and its object's transform into world-space shapes, and tells the
 * physics space when they go stale. A setter that stores a value ends in changed(), which raises
 * the revision and marks the proxy; the space rebuilds nothing until its next catch-up. While
 * proxy_ is null, these notifications reach no one. Scale enters only in world_geometry(), so the
 * stored sizes stay unscaled.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet_space.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace eng {

ENG_DESCRIBE(Collider, b) {
  b.property<bool>(
      "is_trigger", [](const Collider& c) { return c.is_trigger(); }, [](Collider& c, bool v) { c.set_trigger(v); });
  b.property<glm::vec3>(
      "center", [](const Collider& c) { return c.center(); }, [](Collider& c, glm::vec3 v) { c.set_center(v); });
}

ENG_DESCRIBE(BoxCollider, b) {
  b.property<glm::vec3>(
      "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, glm::vec3 v) { c.set_size(v); });
}

ENG_DESCRIBE(SphereCollider, b) {
  b.property<float>(
      "radius", [](const SphereCollider& c) { return c.radius(); },
      [](SphereCollider& c, float v) { c.set_radius(v); });
}

ENG_DESCRIBE(CapsuleCollider, b) {
  b.property<float>(
      "radius", [](const CapsuleCollider& c) { return c.radius(); },
      [](CapsuleCollider& c, float v) { c.set_radius(v); });
  b.property<float>(
      "height", [](const CapsuleCollider& c) { return c.height(); },
      [](CapsuleCollider& c, float v) { c.set_height(v); });
}

// ---------------------------------------------------------------- Collider

void Collider::set_trigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  changed();
}

void Collider::set_center(glm::vec3 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) {
    log_warning("physics: " + class_info().name() + " on \"" + object().path() +
                "\": center is not a finite vector; keeping the old one");
    return;
  }
  center_ = offset;
  changed();
}

float Collider::checked_size(float value, const char* field) const {
  // NaN fails the first test and infinity the second, so both end up as the minimum. A tiny
  // positive value such as 0.0001 passes; world_geometry() applies the floor after scaling.
  if (value > 0.0f && std::isfinite(value)) return value;
  log_warning("physics: " + class_info().name() + " on \"" + object().path() + "\": " + field +
              " must be positive (was " + std::to_string(value) + "); using " + std::to_string(kMinColliderSize));
  return kMinColliderSize;
}

RigidBody* Collider::attached_body() const {
  // The search ends at the nearest RigidBody even if it is not live: a live body further up does
  // not take over, and the collider counts as static.
  for (const Object* o = &object(); o; o = o->parent())
    if (RigidBody* rb = o->get<RigidBody>()) return rb->live() ? rb : nullptr;
  return nullptr;
}

glm::vec3 Collider::world_center() const { return transform().transform_point(center_); }

void Collider::on_attached() {
  if (object().is_template()) return;
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->add_collider(*this);
}

void Collider::on_detached() {
  if (!proxy_) return;
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->remove_collider(*this);
}

void Collider::on_enabled_changed() {
  // The shape is unchanged, so the revision stays; the mark alone makes the space look at liveness
  // again.
  if (proxy_) proxy_->space->mark(*proxy_);
}

void Collider::changed() {
  // The proxy remembers the revision its shape was built from, so this must rise even when there
  // is no proxy to mark.
  ++revision_;
  if (proxy_) proxy_->space->mark(*proxy_);
}

// ---------------------------------------------------------------- shapes

void BoxCollider::set_size(glm::vec3 size) {
  for (int i = 0; i < 3; ++i) {
    static const char* const kNames[] = {"size.x", "size.y", "size.z"};
    size[i] = checked_size(size[i], kNames[i]);
  }
  size_ = size;
  changed();
}

ColliderGeometry BoxCollider::world_geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  // abs() allows for mirrored scale, and the floor applies to the full side before halving: size 2
  // at scale -3 gives 3, and a side scaled to 0 gives 0.0005.
  g.half_extents = glm::max(glm::abs(size_ * transform().lossy_scale()), glm::vec3(kMinColliderSize)) * 0.5f;
  return g;
}

void SphereCollider::set_radius(float radius) {
  radius_ = checked_size(radius, "radius");
  changed();
}

ColliderGeometry SphereCollider::world_geometry() const {
  const glm::vec3 s = glm::abs(transform().lossy_scale());
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Sphere;
  g.radius = std::max(radius_ * std::max({s.x, s.y, s.z}), kMinColliderSize);
  return g;
}

void CapsuleCollider::set_radius(float radius) {
  radius_ = checked_size(radius, "radius");
  changed();
}

void CapsuleCollider::set_height(float height) {
  height_ = checked_size(height, "height");
  changed();
}

ColliderGeometry CapsuleCollider::world_geometry() const {
  const glm::vec3 s = glm::abs(transform().lossy_scale());
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.radius = std::max(radius_ * std::max(s.x, s.z), kMinColliderSize);
  // Keeps the caps from overlapping: radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5,
  // so the height is raised from 2 to 3, a sphere.
  g.height = std::max(height_ * s.y, 2.0f * g.radius);
  return g;
}

}  // namespace eng
