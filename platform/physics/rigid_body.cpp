/*
 * Holds a body's settings and velocities and hands changes on to the simulation. Mass, kinematic
 * and gravity changes are stored and counted in revision_, while velocity changes also go straight
 * to the Bullet body when it is in the world. An explosion is worked out as an impulse, and an
 * impulse as a velocity change. Attaching and detaching register the body through the engine's
 * PhysicsWorld service.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet_space.h"
#include "platform/physics/physics_world.h"

namespace eng {

ENG_DESCRIBE(RigidBody, b) {
  // The properties go through the setters, so values set by field name get the same checks and
  // revision counting as calls from code.
  b.property<float>(
      "mass", [](const RigidBody& r) { return r.mass(); }, [](RigidBody& r, float v) { r.set_mass(v); });
  b.property<bool>(
      "kinematic", [](const RigidBody& r) { return r.kinematic(); }, [](RigidBody& r, bool v) { r.set_kinematic(v); });
  b.property<bool>(
      "use_gravity", [](const RigidBody& r) { return r.use_gravity(); },
      [](RigidBody& r, bool v) { r.set_use_gravity(v); });
}

namespace {
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void RigidBody::set_mass(float kilograms) {
  // The negated comparison also catches NaN, which fails every ordering test.
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    log_warning("physics: RigidBody on \"" + object().path() + "\": mass must be positive (was " +
                std::to_string(kilograms) + "); using " + std::to_string(kMinBodyMass));
    kilograms = kMinBodyMass;
  }
  // Compared after the correction, so setting a bad mass twice raises the revision at most once.
  if (kilograms == mass_) return;
  mass_ = kilograms;
  ++revision_;
}

void RigidBody::set_kinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  ++revision_;
}

void RigidBody::set_use_gravity(bool use_gravity) {
  if (use_gravity == use_gravity_) return;
  use_gravity_ = use_gravity;
  ++revision_;
}

glm::vec3 RigidBody::velocity() const {
  // While the body is in the world Bullet's value is the current one; velocity_ may be older, as
  // the simulation changes the speed without writing it here.
  if (proxy_ && proxy_->in_world) return physics_detail::to_glm(proxy_->body->getLinearVelocity());
  return velocity_;
}

void RigidBody::set_velocity(glm::vec3 v) {
  if (!finite(v)) {
    log_warning("physics: RigidBody on \"" + object().path() + "\": velocity is not finite; ignored");
    return;
  }
  velocity_ = v;
  // A kinematic body moves by its transform, so the value is stored but not given to Bullet.
  if (proxy_ && proxy_->in_world && !kinematic_) {
    proxy_->body->setLinearVelocity(physics_detail::to_bt(v));
    // Bullet lets resting bodies sleep, and a sleeping one would not move with its new velocity
    // until woken.
    proxy_->body->activate(true);
  }
}

glm::vec3 RigidBody::angular_velocity() const {
  if (proxy_ && proxy_->in_world) return physics_detail::to_glm(proxy_->body->getAngularVelocity());
  return angular_velocity_;
}

void RigidBody::set_angular_velocity(glm::vec3 w) {
  if (!finite(w)) {
    log_warning("physics: RigidBody on \"" + object().path() + "\": angular velocity is not finite; ignored");
    return;
  }
  angular_velocity_ = w;
  if (proxy_ && proxy_->in_world && !kinematic_) {
    proxy_->body->setAngularVelocity(physics_detail::to_bt(w));
    proxy_->body->activate(true);
  }
}

// Adds to velocity(), not to the stored field, so motion gained in the simulation is kept. At
// velocity (2,0,0) and mass 4, an impulse of (8,0,0) gives (4,0,0).
void RigidBody::add_impulse(glm::vec3 impulse) {
  if (!finite(impulse)) {
    log_warning("physics: RigidBody on \"" + object().path() + "\": impulse is not finite; ignored");
    return;
  }
  if (kinematic_) return;
  // The velocity change uses this body's mass field even when the simulation has not seen a
  // new value yet.
  velocity_ = velocity() + impulse / mass_;
  if (proxy_ && proxy_->in_world) {
    proxy_->body->setLinearVelocity(physics_detail::to_bt(velocity_));
    proxy_->body->activate(true);
  }
}

// The strength comes from the true centre, the direction from the lowered one. With force 10,
// radius 5, centre at the origin, modifier 4 and the body at (3,0,0), the distance 3 leaves a
// falloff of 0.4, the direction is (0.6,0.8,0) and the impulse (2.4,3.2,0).
void RigidBody::add_explosion_force(float force, glm::vec3 centre, float radius, float upwards_modifier) {
  if (!std::isfinite(force) || !finite(centre) || !std::isfinite(radius) || !std::isfinite(upwards_modifier) ||
      radius < 0.0f) {
    log_warning("physics: explosion push on \"" + object().path() +
                "\" ignored: force, centre, radius and upwards modifier must be finite and the radius not negative");
    return;
  }
  if (kinematic_) return;
  const glm::vec3 position = transform().position();
  const float distance = glm::length(position - centre);
  // A radius of zero also stops here, before the division by it.
  if (!(distance < radius)) return;
  const float falloff = 1.0f - distance / radius;
  glm::vec3 direction = position - (centre - glm::vec3(0.0f, upwards_modifier, 0.0f));
  const float length = glm::length(direction);
  direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  add_impulse(direction * (force * falloff));
}

void RigidBody::on_attached() {
  if (object().is_template()) return;
  // With no physics world yet nothing is registered; the world's constructor picks the body up
  // later.
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->add_body(*this);
}

void RigidBody::on_detached() {
  if (!proxy_) return;
  if (PhysicsWorld* world = engine().service<PhysicsWorld>()) world->remove_body(*this);
}

}  // namespace eng
