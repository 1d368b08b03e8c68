/*
 * Turns collider fields into world-sized shape descriptions and tells the physics space when they
 * go out of date. Setters check and store a value, then call changed(), which raises the revision
 * and marks the proxy, so the shape is brought up to date at a later catch-up and not inside the
 * setter. Attaching registers a collider with the PhysicsWorld service and detaching removes it;
 * between the two, proxy_ links it to its Bullet side. Each world_geometry() works out sizes
 * afresh from the stored fields and the object's current scale, leaving the centre offset to
 * world_center().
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

ENG_DESCRIBE(CylinderCollider, b) {
  b.property<float>(
      "radius", [](const CylinderCollider& c) { return c.radius(); },
      [](CylinderCollider& c, float v) { c.set_radius(v); });
  b.property<float>(
      "height", [](const CylinderCollider& c) { return c.height(); },
      [](CylinderCollider& c, float v) { c.set_height(v); });
}

ENG_DESCRIBE(ConeCollider, b) {
  b.property<float>(
      "radius", [](const ConeCollider& c) { return c.radius(); }, [](ConeCollider& c, float v) { c.set_radius(v); });
  b.property<float>(
      "height", [](const ConeCollider& c) { return c.height(); }, [](ConeCollider& c, float v) { c.set_height(v); });
}

ENG_DESCRIBE(HullCollider, b) {
  // Unlike the size setters, which log and substitute a value, this one passes the refusal text
  // from set_points back to the property's caller.
  b.property<std::vector<glm::vec3>>(
      "points", [](const HullCollider& c) { return c.points(); },
      [](HullCollider& c, const std::vector<glm::vec3>& v) { return c.set_points(v); });
}

// ---------------------------------------------------------------- geometry

glm::vec3 ColliderGeometry::bounds_half_extents() const {
  switch (kind) {
    case Kind::Box:
      return half_extents;
    case Kind::Sphere:
      return glm::vec3(radius);
    case Kind::Capsule:
    case Kind::Cylinder:
    case Kind::Cone:
      // For a capsule, height is the full length with the rounded ends included, so half of it
      // reaches the tip without adding the radius.
      return glm::vec3(radius, height * 0.5f, radius);
    // Hull points need not be centred on the origin, so this is half their spread: x from 1 to 3
    // gives 1, and bounds_offset() supplies the middle, 2.
    case Kind::Hull: {
      if (points.empty()) return glm::vec3(0.0f);
      glm::vec3 low = points.front(), high = points.front();
      for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
      return (high - low) * 0.5f;
    }
  }
  return glm::vec3(0.0f);
}

glm::vec3 ColliderGeometry::bounds_offset() const {
  // The other kinds are centred on their own origin, so only a hull can have an offset.
  if (kind != Kind::Hull || points.empty()) return glm::vec3(0.0f);
  glm::vec3 low = points.front(), high = points.front();
  for (const glm::vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (high + low) * 0.5f;
}

// ---------------------------------------------------------------- Collider

void Collider::set_trigger(bool trigger) {
  // Setting the same value again leaves the revision alone and queues no catch-up.
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  changed();
}

void Collider::set_center(glm::vec3 offset) {
  // Checked before anything is stored, so a refused vector leaves both the old centre and the
  // revision as they were.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) {
    log_warning("physics: " + class_info().name() + " on \"" + object().path() +
                "\": center is not a finite vector; keeping the old one");
    return;
  }
  center_ = offset;
  changed();
}

float Collider::checked_size(float value, const char* field) const {
  // NaN fails the first comparison, so it takes the fallback path together with zero, negative and
  // infinite values.
  if (value > 0.0f && std::isfinite(value)) return value;
  log_warning("physics: " + class_info().name() + " on \"" + object().path() + "\": " + field +
              " must be positive (was " + std::to_string(value) + "); using " + std::to_string(kMinColliderSize));
  return kMinColliderSize;
}

RigidBody* Collider::attached_body() const {
  // The search starts at the collider's own object and ends at the first RigidBody found, live or
  // not. A body that is not live therefore yields null, and a live one further up is not used in
  // its place.
  for (const Object* o = &object(); o; o = o->parent())
    if (RigidBody* rb = o->get<RigidBody>()) return rb->live() ? rb : nullptr;
  return nullptr;
}

// center_ is in the object's local space, so the object's position, rotation and scale all apply
// to it.
glm::vec3 Collider::world_center() const { return transform().transform_point(center_); }

void Collider::on_attached() {
  // A collider on a template gets no proxy, which is why the other hooks test proxy_ before using
  // it.
  if (object().is_template()) return;
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->add_collider(*this);
}

void Collider::on_detached() {
  if (!proxy_) return;
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->remove_collider(*this);
}

void Collider::on_enabled_changed() {
  // The revision stays the same because the shape is unaffected; the mark is enough for the next
  // catch-up to let the collider join or leave the world.
  if (proxy_) proxy_->space->mark(*proxy_);
}

void Collider::changed() {
  // Raised even without a proxy, so the count covers edits made before the collider is registered.
  // Code that changes a shape field must come through here, or the shape built from the older
  // revision would look current.
  ++revision_;
  if (proxy_) proxy_->space->mark(*proxy_);
}

// ---------------------------------------------------------------- shapes

void BoxCollider::set_size(glm::vec3 size) {
  for (int i = 0; i < 3; ++i) {
    static const char* const kNames[] = {"size.x", "size.y", "size.z"};
    // Components are checked one by one, so (2, -1, 3) keeps its 2 and 3 and only y falls back to
    // the minimum.
    size[i] = checked_size(size[i], kNames[i]);
  }
  size_ = size;
  changed();
}

ColliderGeometry BoxCollider::world_geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  // abs() removes the sign of a mirrored scale, and the minimum applies to the full size before
  // halving. Size 2 under scale -3 gives a half extent of 3.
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
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 2, 1)
  // becomes 1.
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
  // The height can't be less than the two round ends together. Radius 0.5 and height 2 under scale
  // (3, 1, 1) give radius 1.5 and height 3, in effect a ball. Settling this here and not in the
  // setters lets radius and height be set in either order.
  g.height = std::max(height_ * s.y, 2.0f * g.radius);
  return g;
}

}  // namespace eng

namespace eng {

namespace {

// Radius and height of a shape standing along the object's y: the radius with the larger of
// the x and z scales, the height with the y scale.
void upright_geometry(ColliderGeometry& g, const Transform& t, float radius, float height) {
  const glm::vec3 s = glm::abs(t.lossy_scale());
  g.radius = std::max(radius * std::max(s.x, s.z), kMinColliderSize);
  // There are no round ends to fit in, so the height is held only to the minimum size and may be
  // less than the diameter.
  g.height = std::max(height * s.y, kMinColliderSize);
}

// What is wrong with a list of hull corners, or an empty text.
std::string hull_fault(const std::vector<glm::vec3>& points) {
  // The count comes first so that an oversized list is refused before any point is read.
  if (points.size() > kMaxHullPoints)
    return "a hull takes at most " + std::to_string(kMaxHullPoints) + " points, found " + std::to_string(points.size());
  // This must precede the distance tests below, since comparisons with NaN are false and would
  // give a misleading reason.
  for (const glm::vec3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a hull point is not finite";
  if (points.size() < 4) return "a hull needs at least 4 points, found " + std::to_string(points.size());
  // Some four of the points must span a solid: a line through two far-apart points, a third
  // point off it, a fourth point off their plane.
  const float least = kMinColliderSize;
  const glm::vec3 a = points.front();
  const glm::vec3* b = nullptr;
  for (const glm::vec3& p : points)
    if (glm::length(p - a) > least) {
      b = &p;
      break;
    }
  if (!b) return "the hull's points all lie at one place";
  // With a unit axis, the length of the cross product below is the point's distance from the line,
  // so it compares directly with least.
  const glm::vec3 axis = glm::normalize(*b - a);
  glm::vec3 normal(0.0f);
  for (const glm::vec3& p : points) {
    const glm::vec3 n = glm::cross(axis, p - a);
    if (glm::length(n) > least) {
      normal = glm::normalize(n);
      break;
    }
  }
  if (normal == glm::vec3(0.0f)) return "the hull's points all lie on one line";
  // normal is a unit vector, so the dot product is the distance from the plane, and abs() accepts
  // a point on either side. One such point is enough to prove the hull solid.
  for (const glm::vec3& p : points)
    if (std::abs(glm::dot(normal, p - a)) > least) return {};
  return "the hull's points all lie in one plane";
}

}  // namespace

void CylinderCollider::set_radius(float radius) {
  radius_ = checked_size(radius, "radius");
  changed();
}

void CylinderCollider::set_height(float height) {
  height_ = checked_size(height, "height");
  changed();
}

ColliderGeometry CylinderCollider::world_geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Cylinder;
  upright_geometry(g, transform(), radius_, height_);
  return g;
}

void ConeCollider::set_radius(float radius) {
  radius_ = checked_size(radius, "radius");
  changed();
}

void ConeCollider::set_height(float height) {
  height_ = checked_size(height, "height");
  changed();
}

ColliderGeometry ConeCollider::world_geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Cone;
  upright_geometry(g, transform(), radius_, height_);
  return g;
}

std::vector<glm::vec3> HullCollider::unit_cube_corners() {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  return corners;
}

std::string HullCollider::set_points(const std::vector<glm::vec3>& points) {
  // All or nothing: a faulty list leaves the old points and revision untouched, and the caller
  // gets the reason. An empty text means the list was accepted.
  std::string fault = hull_fault(points);
  if (!fault.empty()) return fault;
  points_ = points;
  changed();
  return {};
}

ColliderGeometry HullCollider::world_geometry() const {
  // The signed scale: a mirrored object mirrors its hull as it mirrors its mesh.
  const glm::vec3 s = transform().lossy_scale();
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Hull;
  g.points.reserve(points_.size());
  // Scaling is per component, so a point (1, 2, 0) under scale (-1, 0.5, 1) lands at (-1, 1, 0).
  for (const glm::vec3& p : points_) g.points.push_back(p * s);
  return g;
}

}  // namespace eng
