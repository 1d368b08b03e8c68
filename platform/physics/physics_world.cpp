/*
 * Ties collider and body components to a BulletSpace, which simulates and searches, and turns its
 * raw results into hits and trigger notifications. Components come in through the add calls and
 * leave through the remove calls, and a set proxy_ marks one as registered. A query checks its
 * input, lets the space catch up with the objects and only then searches. A fixed step simulates
 * first, then compares the overlaps it finds with the sorted list in pairs_, which removals and
 * notifications also use.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "platform/physics/bullet_space.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace eng {

using physics_detail::BulletSpace;
using physics_detail::ColliderProxy;
using physics_detail::QueryFilter;
using physics_detail::RawRayHit;

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void refuse(const char* query, const char* why) {
  log_warning(std::string("physics: ") + query + " ignored: " + why + "; no hit");
}

QueryFilter make_filter(LayerMask mask, TriggerQuery triggers) {
  QueryFilter f;
  f.mask = mask;
  f.include_triggers = triggers == TriggerQuery::Include;
  return f;
}

// `any_body`: whether any rigid body is registered (with none, no collider is carried and the
// search up the hierarchy is skipped).
RayHit to_hit(const RawRayHit& raw, float length, bool any_body) {
  RayHit hit;
  hit.collider = raw.proxy->collider;
  hit.object = &hit.collider->object();
  hit.body = any_body ? hit.collider->attached_body() : nullptr;
  hit.point = raw.point;
  hit.normal = raw.normal;
  // The fraction is a share of the segment that was cast, so `length` must be that segment's
  // length: 0.25 of a 40 unit ray gives a distance of 10.
  hit.distance = raw.fraction * length;
  return hit;
}

// Checks a ray's input; on success gives the unit direction and the length to cast.
bool ray_input(const char* query, glm::vec3 origin, glm::vec3 direction, float max_distance, glm::vec3& unit) {
  // Only NaN is refused for the distance, because infinity is a valid value meaning unlimited.
  if (!finite(origin) || !finite(direction) || std::isnan(max_distance)) {
    refuse(query, "origin, direction and distance must be numbers");
    return false;
  }
  if (max_distance < 0.0f) {
    refuse(query, "the distance is negative");
    return false;
  }
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) {
    refuse(query, "the direction is zero");
    return false;
  }
  // The length check above must come first, as this divides by it: (0, 0, 5) has length 5 and
  // becomes (0, 0, 1).
  unit = direction / len;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), space_(std::make_unique<BulletSpace>(engine)) {
  // Colliders and bodies made before the world existed join it now.
  for (Object* root : engine_.roots()) adopt(*root);
}

// Defined here, where BulletSpace is a complete type, because the unique_ptr's deleter needs that
// and the header only declares the class.
PhysicsWorld::~PhysicsWorld() = default;

// Walks the tree depth first, an object before its children. Components already registered, or on
// a template object, are turned away by the add calls.
void PhysicsWorld::adopt(Object& object) {
  for (const auto& c : object.components()) {
    if (auto* collider = component_cast<Collider>(c.get())) add_collider(*collider);
    if (auto* body = component_cast<RigidBody>(c.get())) add_body(*body);
  }
  for (Object* child : object.children()) adopt(*child);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::add_collider(Collider& collider) {
  if (collider.proxy_ || collider.object().is_template()) return;
  space_->add_collider(collider);
}

void PhysicsWorld::remove_collider(Collider& collider) {
  if (!collider.proxy_) return;
  // Pairs are matched by serial and taken out of pairs_ before any exit goes out, so a
  // notification still being sent finds them gone. Splitting keeps the order, so pairs_ stays
  // sorted for the binary searches in send.
  const uint64_t serial = collider.proxy_->serial;
  std::vector<Pair> gone;
  std::vector<Pair> kept;
  for (const Pair& p : pairs_) (p.first_serial == serial || p.second_serial == serial ? gone : kept).push_back(p);
  pairs_ = std::move(kept);
  space_->remove_collider(*collider.proxy_);
  // The old value is put back instead of false because an exit handler may remove another
  // collider, and that nested call must not clear the flag for the outer one.
  const bool was = tearing_down_;
  tearing_down_ = true;
  send(gone, Notice::Exit);
  tearing_down_ = was;
}

void PhysicsWorld::add_body(RigidBody& body) {
  if (body.proxy_ || body.object().is_template()) return;
  space_->add_body(body);
}

void PhysicsWorld::remove_body(RigidBody& body) {
  if (body.proxy_) space_->remove_body(*body.proxy_);
}

void PhysicsWorld::object_removed(Object& object) {
  for (Collider* c : object.get_all<Collider>()) remove_collider(*c);
  for (RigidBody* b : object.get_all<RigidBody>()) remove_body(*b);
}

size_t PhysicsWorld::collider_count() const { return space_->colliders().size(); }
size_t PhysicsWorld::body_count() const { return space_->body_count(); }

glm::vec3 PhysicsWorld::gravity() const { return space_->gravity(); }

void PhysicsWorld::set_gravity(glm::vec3 acceleration) {
  if (!finite(acceleration)) {
    log_warning("physics: gravity must be a finite vector; keeping the old one");
    return;
  }
  space_->set_gravity(acceleration);
}

void PhysicsWorld::sync_transforms() { space_->catch_up(); }

// ---------------------------------------------------------------- stepping and triggers

void PhysicsWorld::frame_begin(float) { space_->catch_up(); }

void PhysicsWorld::fixed_step(float dt) {
  // Simulating comes first so that the trigger pairs reflect where the bodies are after this step.
  space_->simulate(dt);
  update_triggers();
}

void PhysicsWorld::update_triggers() {
  // Nothing in the space changed since the pairs were found: they all stay, none come or go.
  if (space_->changes() == pairs_found_at_) {
    // Sends from a copy, since a handler that removes a collider replaces pairs_ during the loop.
    const std::vector<Pair> staying = pairs_;
    send(staying, Notice::Stay);
    return;
  }
  std::vector<Pair> now;
  QueryFilter filter;
  // Without this a trigger would not find other triggers.
  filter.include_triggers = true;
  for (const auto& owned : space_->colliders()) {
    const ColliderProxy& trigger = *owned;
    if (!trigger.in_world || !trigger.collider->is_trigger()) continue;
    Object& own = trigger.collider->object();
    filter.exclude_tree = &own;
    for (const auto& contact : space_->contacts(trigger.object, filter, kTouchTolerance)) {
      const ColliderProxy& other = *contact.proxy;
      if (own.is_descendant_of(other.collider->object())) continue;  // parts of one thing
      // Two triggers find each other, so the pair turns up twice. Putting the lower serial first
      // makes both the same: triggers 3 and 7 give (3, 7) each time, and the duplicate is dropped
      // below. With a plain collider the trigger goes first whatever the serials, so trigger 5 and
      // collider 2 give (5, 2).
      const bool other_first = other.collider->is_trigger() && other.serial < trigger.serial;
      const ColliderProxy& a = other_first ? other : trigger;
      const ColliderProxy& b = other_first ? trigger : other;
      now.push_back({a.serial, b.serial, a.collider, b.collider});
    }
  }
  // Both unique and the set differences need sorted input. If the old pairs are (3, 7) and (5, 2)
  // and the new ones (3, 7) and (6, 1), then (5, 2) exits, (6, 1) enters, and (3, 7) and (6, 1)
  // both get a stay.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<Pair> exits;
  std::vector<Pair> enters;
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters));
  // Stored before anything is sent, because send looks each enter and stay up in pairs_ and a
  // removal inside a handler edits it.
  pairs_ = now;
  // Read before the handlers run, so a change they cause makes the next step search again.
  pairs_found_at_ = space_->changes();
  send(exits, Notice::Exit);
  send(enters, Notice::Enter);
  send(now, Notice::Stay);
}

void PhysicsWorld::send(const std::vector<Pair>& pairs, Notice notice) {
  for (const Pair& p : pairs) {
    // A collider removed by an earlier notification of this batch has dropped its pairs.
    if (notice != Notice::Exit && !std::binary_search(pairs_.begin(), pairs_.end(), p)) continue;
    // Enter and stay need both colliders still live: an earlier notification may have
    // switched one off.
    if (notice != Notice::Exit && !(p.first->live() && p.second->live())) continue;
    notify(*p.first, *p.second, notice);
    // The first side's handlers may have removed one of the colliders, so the pair is looked up
    // again before the other side is told.
    if (notice != Notice::Exit && !std::binary_search(pairs_.begin(), pairs_.end(), p)) continue;
    notify(*p.second, *p.first, notice);
  }
}

void PhysicsWorld::notify(Collider& receiver_side, Collider& other, Notice notice) {
  Object& o = receiver_side.object();
  // While removals run, objects on their way out hear nothing.
  if (tearing_down_ && o.removal_pending()) return;
  // The behaviours are gathered before any is called, because a handler may add or remove
  // components on this object and upset a loop over them.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : o.components())
    if (auto* b = component_cast<Behaviour>(c.get())) receivers.emplace_back(b);
  for (const Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    // Checked just before each call, so a behaviour that an earlier receiver removed or switched
    // off is skipped.
    if (!b || !b->live()) continue;
    switch (notice) {
      case Notice::Enter:
        b->on_trigger_enter(other);
        break;
      case Notice::Stay:
        b->on_trigger_stay(other);
        break;
      case Notice::Exit:
        b->on_trigger_exit(other);
        break;
    }
  }
}

// ---------------------------------------------------------------- queries

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                                            TriggerQuery triggers) {
  glm::vec3 unit;
  if (!ray_input("raycast", origin, direction, max_distance, unit)) return std::nullopt;
  if (max_distance == 0.0f) return std::nullopt;
  // Must come before the length and the cast, which both depend on the space's current contents.
  space_->catch_up();
  // An infinite length times a zero component of `unit` would be NaN, so an unlimited ray takes
  // its length from the space.
  const float length = std::isinf(max_distance) ? space_->reach_from(origin) : max_distance;
  auto raw = space_->ray_first(origin, origin + unit * length, make_filter(mask, triggers));
  if (!raw) return std::nullopt;
  return to_hit(*raw, length, space_->body_count() != 0);
}

std::vector<RayHit> PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                                              TriggerQuery triggers) {
  std::vector<RayHit> out;
  glm::vec3 unit;
  if (!ray_input("raycast_all", origin, direction, max_distance, unit)) return out;
  if (max_distance == 0.0f) return out;
  space_->catch_up();
  const float length = std::isinf(max_distance) ? space_->reach_from(origin) : max_distance;
  // Asked once for the whole list, as it is the same for every hit.
  const bool any_body = space_->body_count() != 0;
  for (const RawRayHit& raw : space_->ray_all(origin, origin + unit * length, make_filter(mask, triggers)))
    out.push_back(to_hit(raw, length, any_body));
  return out;
}

std::optional<RayHit> PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, TriggerQuery triggers) {
  if (!finite(from) || !finite(to)) {
    refuse("linecast", "the end points must be numbers");
    return std::nullopt;
  }
  const float length = glm::length(to - from);
  // Also covers ends that almost coincide, closer than a millionth of a unit.
  if (!(length > 1e-6f)) return std::nullopt;
  space_->catch_up();
  auto raw = space_->ray_first(from, to, make_filter(mask, triggers));
  if (!raw) return std::nullopt;
  return to_hit(*raw, length, space_->body_count() != 0);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius, LayerMask mask,
                                                    TriggerQuery triggers) {
  std::vector<Collider*> out;
  if (!finite(centre) || !std::isfinite(radius)) {
    refuse("overlap_sphere", "centre and radius must be numbers");
    return out;
  }
  if (radius < 0.0f) {
    refuse("overlap_sphere", "the radius is negative");
    return out;
  }
  space_->catch_up();
  // A radius of 0 is raised to a tiny one, so it works as a test of a single point.
  btSphereShape sphere(std::max(radius, 1e-6f));
  btCollisionObject probe;
  // The probe keeps only a pointer to the shape, so `sphere` must outlive it. Both are locals used
  // for this one search.
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(physics_detail::make_transform(centre, glm::quat(1, 0, 0, 0)));
  // The tolerance lets a collider with a gap of 0.00005 to the sphere count as touching.
  for (const auto& contact : space_->contacts(probe, make_filter(mask, triggers), kTouchTolerance))
    out.push_back(contact.proxy->collider);
  return out;
}

}  // namespace eng
