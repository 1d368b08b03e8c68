#include "platform/physics/bullet_space.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace eng::physics_detail {

namespace {

// Removes entry `i` of a list of owned proxies that know their own index, in constant time:
// the last entry takes its place.
template <class Proxy>
void swap_remove(std::vector<std::unique_ptr<Proxy>>& list, size_t i) {
  if (i + 1 != list.size()) {
    list[i] = std::move(list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

// Broadphase groups. Static solid colliders meet bodies in the simulation; triggers, the
// colliders carried by bodies (their bodies stand in for them) and bodies without a solid
// collider meet nothing there and are seen by queries only.
constexpr int kQueryOnlyGroup = 64;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kDynamicMask =
    btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kKinematicMask = btBroadphaseProxy::DefaultFilter;

constexpr float kDefaultMargin = 0.04f;
// The margin of shapes that carry it outside their surface (cones, hulls).
constexpr float kOutsideMargin = 0.002f;
constexpr float kAngularDamping = 0.05f;

ColliderProxy* proxy_of(const btCollisionObject* object) {
  return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

bool handle_accepted(const btBroadphaseProxy* handle, const QueryFilter& filter) {
  const auto* object = static_cast<const btCollisionObject*>(handle->m_clientObject);
  const ColliderProxy* proxy = proxy_of(object);
  return proxy && filter.accepts(*proxy);
}

bool same_geometry(const ColliderGeometry& a, const ColliderGeometry& b) {
  return a.kind == b.kind && a.half_extents == b.half_extents && a.radius == b.radius && a.height == b.height &&
         a.points == b.points;
}

// Member placements are recomputed from moving bodies each step; rounding must not count as
// a change.
bool close_transform(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length() > 1e-5f) return false;
  return std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-7f;
}

// Placement tolerance for telling a teleport from the simulation's own write-back, which
// reads back through the parent chain with rounding.
bool placement_moved(glm::vec3 p0, glm::quat r0, glm::vec3 p1, glm::quat r1) {
  const float tol = 1e-5f * (1.0f + glm::length(p0));
  if (glm::length(p1 - p0) > tol) return true;
  return std::abs(glm::dot(r0, r1)) < 1.0f - 1e-6f;
}

struct AllRayHits : btCollisionWorld::RayResultCallback {
  AllRayHits(const QueryFilter& f, glm::vec3 a, glm::vec3 b) : filter(f), from(a), to(b) {}
  bool needsCollision(btBroadphaseProxy* handle) const override { return handle_accepted(handle, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    ColliderProxy* proxy = proxy_of(r.m_collisionObject);
    if (!proxy) return m_closestHitFraction;
    const btVector3 n =
        normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const float f = static_cast<float>(r.m_hitFraction);
    hits.push_back({proxy, f, from + (to - from) * f, glm::normalize(to_glm(n))});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // stays 1: every collider along the whole segment
  }
  const QueryFilter& filter;
  glm::vec3 from, to;
  std::vector<RawRayHit> hits;
};

struct FirstRayHit : btCollisionWorld::RayResultCallback {
  FirstRayHit(const QueryFilter& f, glm::vec3 a, glm::vec3 b) : filter(f), from(a), to(b) {}
  bool needsCollision(btBroadphaseProxy* handle) const override { return handle_accepted(handle, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    ColliderProxy* proxy = proxy_of(r.m_collisionObject);
    if (!proxy) return m_closestHitFraction;
    const float f = static_cast<float>(r.m_hitFraction);
    // Equal distances: the earlier-made collider wins, so the answer does not depend on the
    // order Bullet visits them in.
    if (hit && (f > hit->fraction || (f == hit->fraction && hit->proxy->serial < proxy->serial)))
      return m_closestHitFraction;
    const btVector3 n =
        normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit = RawRayHit{proxy, f, from + (to - from) * f, glm::normalize(to_glm(n))};
    m_collisionObject = r.m_collisionObject;
    // Bullet reports only hits strictly nearer than this; just beyond lets ties through.
    m_closestHitFraction = std::nextafter(f, 2.0f);
    return m_closestHitFraction;
  }
  const QueryFilter& filter;
  glm::vec3 from, to;
  std::optional<RawRayHit> hit;
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
  ContactCollector(const btCollisionObject& p, const QueryFilter& f, float t) : probe(&p), filter(f), tolerance(t) {}
  bool needsCollision(btBroadphaseProxy* handle) const override { return handle_accepted(handle, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const float distance = static_cast<float>(cp.getDistance());
    if (!(distance <= tolerance)) return 0;
    const bool probe_is_a = a->getCollisionObject() == probe;
    ColliderProxy* proxy = proxy_of(probe_is_a ? b->getCollisionObject() : a->getCollisionObject());
    if (!proxy) return 0;
    // Bullet's normal is on the second object and points towards the first.
    const glm::vec3 n = to_glm(probe_is_a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    for (RawContact& c : found)
      if (c.proxy == proxy) {
        if (distance < c.distance) c = {proxy, distance, n};
        return 0;
      }
    found.push_back({proxy, distance, n});
    return 0;
  }
  const btCollisionObject* probe;
  const QueryFilter& filter;
  float tolerance;
  std::vector<RawContact> found;
};

struct FirstSweepHit : btCollisionWorld::ConvexResultCallback {
  FirstSweepHit(const QueryFilter& f, btVector3 m) : filter(f), motion(m) {}
  bool needsCollision(btBroadphaseProxy* handle) const override { return handle_accepted(handle, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    ColliderProxy* proxy = proxy_of(r.m_hitCollisionObject);
    if (!proxy) return m_closestHitFraction;
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    // A surface the motion leaves or runs along does not stop it.
    if (n.dot(motion) >= -1e-5f * motion.length()) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      hit = RawSweepHit{proxy, static_cast<float>(r.m_hitFraction), to_glm(r.m_hitPointLocal), to_glm(n)};
    }
    return m_closestHitFraction;
  }
  const QueryFilter& filter;
  btVector3 motion;
  std::optional<RawSweepHit> hit;
};

}  // namespace

// ---------------------------------------------------------------- small parts

bool QueryFilter::accepts(const ColliderProxy& proxy) const {
  if (proxy.trigger && !include_triggers) return false;
  if (!layer_in_mask(proxy.layer, mask)) return false;
  if (exclude_tree) {
    const Object& o = proxy.collider->object();
    if (&o == exclude_tree || o.is_descendant_of(*exclude_tree)) return false;
  }
  return true;
}

std::shared_ptr<btConvexShape> BulletSpace::make_shape(const ColliderGeometry& g) {
  const float min_half = kMinColliderSize * 0.5f;
  switch (g.kind) {
    case ColliderGeometry::Kind::Box: {
      const glm::vec3 half = glm::max(g.half_extents, glm::vec3(min_half));
      auto box = std::make_shared<btBoxShape>(to_bt(half));
      // The margin lies inside the box; keep it well below the thinnest side.
      const float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(kDefaultMargin, 0.2f * smallest));
      return box;
    }
    case ColliderGeometry::Kind::Sphere:
      return std::make_shared<btSphereShape>(std::max(g.radius, min_half));
    case ColliderGeometry::Kind::Capsule: {
      const float r = std::max(g.radius, min_half);
      const float straight = g.height - 2.0f * r;
      if (straight <= 0.0f) return std::make_shared<btSphereShape>(r);
      return std::make_shared<btCapsuleShape>(r, straight);
    }
    case ColliderGeometry::Kind::Cylinder: {
      const btVector3 half(std::max(g.radius, min_half), std::max(g.height * 0.5f, min_half),
                           std::max(g.radius, min_half));
      auto cylinder = std::make_shared<btCylinderShape>(half);
      // As the box's, the margin lies inside.
      cylinder->setMargin(std::min(kDefaultMargin, 0.2f * std::min(half.x(), half.y())));
      return cylinder;
    }
    case ColliderGeometry::Kind::Cone: {
      auto cone = std::make_shared<btConeShape>(std::max(g.radius, min_half), std::max(g.height, 2.0f * min_half));
      // A cone's margin lies outside its surface: keep it thin, so paint stops where the cone is.
      cone->setMargin(kOutsideMargin);
      return cone;
    }
    case ColliderGeometry::Kind::Hull: {
      if (g.points.empty()) return std::make_shared<btSphereShape>(min_half);
      auto hull = std::make_shared<btConvexHullShape>();
      for (const glm::vec3& p : g.points) hull->addPoint(to_bt(p), false);
      // The hull's margin lies outside its faces, as the cone's.
      hull->setMargin(kOutsideMargin);
      hull->recalcLocalAabb();
      return hull;
    }
  }
  return std::make_shared<btSphereShape>(min_half);
}

// ---------------------------------------------------------------- the space

BodyProxy* BulletSpace::carrying_body(const Collider& collider) const {
  if (body_on_.empty()) return nullptr;
  for (const Object* o = &collider.object(); o; o = o->parent()) {
    auto it = body_on_.find(o);
    if (it != body_on_.end()) return it->second->in_world ? it->second : nullptr;
  }
  return nullptr;
}

BulletSpace::BulletSpace(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      placeholder_(std::make_unique<btSphereShape>(0.01f)) {
  world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Only awake objects (the bodies) get their bounds renewed each step.
  world_->setForceUpdateAllAabbs(false);
}

BulletSpace::~BulletSpace() {
  for (auto& b : bodies_) {
    if (b->in_world) world_->removeRigidBody(b->body.get());
    b->owner->proxy_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->in_world) world_->removeCollisionObject(&c->object);
    c->collider->proxy_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
}

glm::vec3 BulletSpace::gravity() const { return to_glm(world_->getGravity()); }

void BulletSpace::set_gravity(glm::vec3 gravity) {
  world_->setGravity(to_bt(gravity));
  for (auto& b : bodies_)
    if (b->in_world && b->owner->use_gravity() && !b->owner->kinematic()) b->body->setGravity(to_bt(gravity));
}

ColliderProxy& BulletSpace::add_collider(Collider& collider) {
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *owned;
  p.collider = &collider;
  p.space = this;
  p.serial = next_serial_++;
  p.index = colliders_.size();
  p.object.setUserPointer(&p);
  // Collider objects never move by themselves: asleep, Bullet leaves their bounds alone each
  // step (sync_collider renews them when the object moves).
  p.object.setActivationState(ISLAND_SLEEPING);
  // Until the first fixed step settles which body carries it, a solid collider is static geometry.
  p.group = collider.is_trigger() ? kQueryOnlyGroup : kStaticGroup;
  p.mask = collider.is_trigger() ? 0 : kStaticMask;
  collider.proxy_ = &p;
  colliders_.push_back(std::move(owned));
  mark(p);
  members_unsettled_ = true;
  return p;
}

void BulletSpace::remove_collider(ColliderProxy& p) {
  ++changes_;
  if (BodyProxy* body = p.body) {
    std::vector<BodyMember> members;
    for (const BodyMember& m : body->members)
      if (m.proxy != &p) members.push_back(m);
    rebuild_compound(*body, std::move(members));
  }
  leave_world(p);
  if (p.behind_slot) {
    // The last entry takes its place.
    const size_t i = p.behind_slot - 1;
    behind_[i] = behind_.back();
    behind_[i]->behind_slot = i + 1;
    behind_.pop_back();
  }
  members_unsettled_ = true;
  p.collider->proxy_ = nullptr;
  swap_remove(colliders_, p.index);
}

BodyProxy& BulletSpace::add_body(RigidBody& body) {
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.owner = &body;
  b.serial = next_serial_++;
  b.index = bodies_.size();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, placeholder_.get(), btVector3(1, 1, 1));
  info.m_angularDamping = kAngularDamping;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(nullptr);
  b.body->setActivationState(DISABLE_DEACTIVATION);
  body.proxy_ = &b;
  body_on_.emplace(&body.object(), &b);
  bodies_.push_back(std::move(owned));
  members_unsettled_ = true;
  return b;
}

void BulletSpace::remove_body(BodyProxy& b) {
  ++changes_;
  remove_body_from_world(b);
  for (BodyMember& m : b.members) m.proxy->body = nullptr;
  for (auto& c : colliders_)
    if (c->carrier == &b) c->carrier = nullptr;
  const Object* object = &b.owner->object();
  if (auto it = body_on_.find(object); it != body_on_.end() && it->second == &b) {
    body_on_.erase(it);
    // Another body on the same object takes over, the first of them as found on the object.
    for (RigidBody* other : object->get_all<RigidBody>())
      if (other != b.owner && other->proxy_) {
        body_on_.emplace(object, other->proxy_);
        break;
      }
  }
  b.owner->proxy_ = nullptr;
  swap_remove(bodies_, b.index);
  members_unsettled_ = true;
}

// ---------------------------------------------------------------- colliders in the world

void BulletSpace::enter_world(ColliderProxy& p) {
  if (p.in_world) return;
  world_->addCollisionObject(&p.object, p.group, p.mask);
  // Adding stores the bare bounds; the refresh pads them by the contact threshold, so queries
  // find colliders that only touch.
  world_->updateSingleAabb(&p.object);
  p.in_world = true;
}

void BulletSpace::leave_world(ColliderProxy& p) {
  if (!p.in_world) return;
  world_->removeCollisionObject(&p.object);
  p.in_world = false;
}

void BulletSpace::set_collider_filter(ColliderProxy& p, int group, int mask) {
  if (p.group == group && p.mask == mask) return;
  p.group = group;
  p.mask = mask;
  if (p.in_world) {
    leave_world(p);
    enter_world(p);
  }
}

void BulletSpace::mark(ColliderProxy& p) {
  if (p.behind_slot) return;
  behind_.push_back(&p);
  p.behind_slot = behind_.size();
}

void BulletSpace::mark_tree(const Object& object) {
  for (const auto& c : object.components())
    if (auto* collider = component_cast<Collider>(c.get()); collider && collider->proxy_) mark(*collider->proxy_);
  // A changed descendant is on the list itself and is marked from there.
  for (const Object* child : object.children())
    if (!child->changed()) mark_tree(*child);
}

void BulletSpace::catch_up_now(bool may_regroup) {
  for (const Object* o : engine_.changed_objects()) mark_tree(*o);
  engine_.clear_changed_objects();
  for (ColliderProxy* p : behind_) {
    p->behind_slot = 0;
    sync_collider(*p, may_regroup);
  }
  behind_.clear();
}

void BulletSpace::sync_collider(ColliderProxy& p, bool may_regroup) {
  ++changes_;
  Collider& c = *p.collider;
  const bool was_in = p.in_world;
  const uint32_t was_revision = p.revision;
  p.layer = c.object().layer();
  p.trigger = c.is_trigger();
  if (!c.live()) {
    leave_world(p);
  } else {
    p.revision = c.revision();
    const ColliderGeometry g = c.world_geometry();
    if (!p.shape || !same_geometry(g, p.geometry)) {
      // A new shape: leave and re-enter so Bullet drops what it cached for the old one.
      const bool was_in_world = p.in_world;
      leave_world(p);
      p.geometry = g;
      p.shape = make_shape(g);
      p.object.setCollisionShape(p.shape.get());
      if (was_in_world) enter_world(p);
    }
    p.centre = c.world_center();
    p.rotation = c.transform().rotation();
    p.object.setWorldTransform(make_transform(p.centre, p.rotation));
    if (p.in_world) world_->updateSingleAabb(&p.object);
    enter_world(p);
  }
  // Which body carries it, and where it sits on that body, may have changed: it came or went,
  // changed its fields, moved on its body, or moved onto or off a body.
  if (may_regroup &&
      (p.in_world != was_in || p.revision != was_revision || p.carrier || (!body_on_.empty() && carrying_body(c))))
    members_unsettled_ = true;
}

// ---------------------------------------------------------------- bodies

void BulletSpace::apply_body_settings(BodyProxy& b) {
  RigidBody& rb = *b.owner;
  btRigidBody& body = *b.body;
  b.revision = rb.revision();
  int flags = body.getCollisionFlags();
  if (rb.kinematic()) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    const float mass = rb.mass();
    if (b.members.empty()) {
      inertia = btVector3(1, 1, 1) * (0.4f * mass);
    } else {
      b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
  }
  int body_flags = body.getFlags();
  if (rb.use_gravity())
    body_flags &= ~BT_DISABLE_WORLD_GRAVITY;
  else
    body_flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(body_flags);
  body.updateInertiaTensor();
}

void BulletSpace::add_body_to_world(BodyProxy& b) {
  if (b.in_world) return;
  int group = kQueryOnlyGroup, mask = 0;
  if (!b.members.empty()) {
    group = b.owner->kinematic() ? kKinematicGroup : kDynamicGroup;
    mask = b.owner->kinematic() ? kKinematicMask : kDynamicMask;
  }
  world_->addRigidBody(b.body.get(), group, mask);
  const bool falls = b.owner->use_gravity() && !b.owner->kinematic();
  b.body->setGravity(falls ? world_->getGravity() : btVector3(0, 0, 0));
  b.body->activate(true);
  b.in_world = true;
}

void BulletSpace::remove_body_from_world(BodyProxy& b) {
  if (!b.in_world) return;
  world_->removeRigidBody(b.body.get());
  b.in_world = false;
}

void BulletSpace::rebuild_compound(BodyProxy& b, std::vector<BodyMember> members) {
  const bool was_in = b.in_world;
  remove_body_from_world(b);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
  for (const BodyMember& m : members) compound->addChildShape(m.local, m.shape.get());
  b.members = std::move(members);
  b.body->setCollisionShape(b.members.empty() ? static_cast<btCollisionShape*>(placeholder_.get()) : compound.get());
  b.compound = std::move(compound);
  if (!b.members.empty()) {
    // Continuous collision for fast bodies, sized by the thinnest part of the shape.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float thinnest = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
    b.body->setCcdMotionThreshold(thinnest);
    b.body->setCcdSweptSphereRadius(0.5f * thinnest);
  }
  apply_body_settings(b);
  if (was_in) add_body_to_world(b);
}

void BulletSpace::sync_body(BodyProxy& b) {
  RigidBody& rb = *b.owner;
  if (!rb.live()) {
    if (b.in_world) {
      ++changes_;
      rb.velocity_ = to_glm(b.body->getLinearVelocity());
      rb.angular_velocity_ = to_glm(b.body->getAngularVelocity());
      remove_body_from_world(b);
      members_unsettled_ = true;  // its colliders become static geometry
    }
    b.placed = false;
    return;
  }
  const glm::vec3 position = rb.transform().position();
  const glm::quat rotation = rb.transform().rotation();
  const btTransform placement = make_transform(position, rotation);
  if (!b.in_world) {
    ++changes_;
    b.body->setWorldTransform(placement);
    b.body->setInterpolationWorldTransform(placement);
    b.body->setLinearVelocity(to_bt(rb.kinematic() ? glm::vec3(0.0f) : rb.velocity_));
    b.body->setAngularVelocity(to_bt(rb.kinematic() ? glm::vec3(0.0f) : rb.angular_velocity_));
    apply_body_settings(b);
    add_body_to_world(b);
    members_unsettled_ = true;  // it takes up the colliders on and below its object
  } else {
    if (rb.revision() != b.revision) {
      ++changes_;
      remove_body_from_world(b);
      apply_body_settings(b);
      add_body_to_world(b);
    }
    if (!b.placed || placement_moved(b.position, b.rotation, position, rotation)) {
      ++changes_;
      b.body->setWorldTransform(placement);
      // A kinematic body keeps its previous placement so Bullet derives the velocity it moved
      // with; a teleported dynamic body starts afresh from the new one.
      if (!rb.kinematic()) b.body->setInterpolationWorldTransform(placement);
      b.body->activate(true);
    }
  }
  b.placed = true;
  b.position = position;
  b.rotation = rotation;
}

void BulletSpace::settle_members() {
  ++changes_;
  // Which body carries each solid collider, and where it sits on that body.
  std::vector<std::vector<BodyMember>> wanted(bodies_.size());
  for (auto& owned : colliders_) {
    ColliderProxy& p = *owned;
    BodyProxy* body = p.in_world ? carrying_body(*p.collider) : nullptr;
    p.carrier = body;
    const bool member = body && !p.collider->is_trigger();
    if (member) {
      const btTransform local =
          make_transform(body->position, body->rotation).inverse() * make_transform(p.centre, p.rotation);
      wanted[body->index].push_back({&p, p.shape, local});
      set_collider_filter(p, kQueryOnlyGroup, 0);
    } else if (p.collider->is_trigger()) {
      set_collider_filter(p, kQueryOnlyGroup, 0);
    } else {
      set_collider_filter(p, kStaticGroup, kStaticMask);
    }
    p.body = member ? body : nullptr;
  }
  for (auto& b : bodies_) {
    std::vector<BodyMember>& want = wanted[b->index];
    std::sort(want.begin(), want.end(),
              [](const BodyMember& x, const BodyMember& y) { return x.proxy->serial < y.proxy->serial; });
    bool same = want.size() == b->members.size();
    for (size_t i = 0; same && i < want.size(); ++i)
      same = want[i].proxy == b->members[i].proxy && want[i].shape == b->members[i].shape &&
             close_transform(want[i].local, b->members[i].local);
    if (!same) rebuild_compound(*b, std::move(want));
  }
  members_unsettled_ = false;
}

void BulletSpace::write_back() {
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (!b.in_world || b.owner->kinematic()) continue;
    const btTransform& t = b.body->getWorldTransform();
    Transform& tr = b.owner->transform();
    tr.set_position(to_glm(t.getOrigin()));
    tr.set_rotation(to_glm(t.getRotation()));
    b.position = tr.position();
    b.rotation = tr.rotation();
  }
}

void BulletSpace::simulate(float dt) {
  catch_up();
  for (auto& b : bodies_) sync_body(*b);
  if (members_unsettled_) settle_members();
  // A body at rest keeps its placement to the bit: then the step changed nothing queries see.
  placements_before_step_.clear();
  for (auto& b : bodies_) placements_before_step_.push_back(b->body->getWorldTransform());
  world_->stepSimulation(dt, 0, dt);
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (!(bodies_[i]->body->getWorldTransform() == placements_before_step_[i])) {
      ++changes_;
      break;
    }
  write_back();
  // Nothing but the bodies moved during the step, and the write-back put exactly them on the
  // list of changed objects: the colliders on and below them follow, and who carries what is
  // as before.
  catch_up_now(false);
}

// ---------------------------------------------------------------- queries

std::vector<RawRayHit> BulletSpace::ray_all(glm::vec3 from, glm::vec3 to, const QueryFilter& filter) {
  AllRayHits cb(filter, from, to);
  world_->rayTest(to_bt(from), to_bt(to), cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RawRayHit& a, const RawRayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->serial < b.proxy->serial;
  });
  return std::move(cb.hits);
}

std::optional<RawRayHit> BulletSpace::ray_first(glm::vec3 from, glm::vec3 to, const QueryFilter& filter) {
  FirstRayHit cb(filter, from, to);
  world_->rayTest(to_bt(from), to_bt(to), cb);
  return cb.hit;
}

std::vector<RawContact> BulletSpace::contacts(const btCollisionObject& probe, const QueryFilter& filter,
                                              float tolerance) {
  ContactCollector cb(probe, filter, tolerance);
  world_->contactTest(const_cast<btCollisionObject*>(&probe), cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const RawContact& a, const RawContact& b) { return a.proxy->serial < b.proxy->serial; });
  return std::move(cb.found);
}

std::optional<RawSweepHit> BulletSpace::sweep(const btConvexShape& shape, const btTransform& from,
                                              const btTransform& to, const QueryFilter& filter) {
  FirstSweepHit cb(filter, to.getOrigin() - from.getOrigin());
  world_->convexSweepTest(&shape, from, to, cb);
  return cb.hit;
}

float BulletSpace::reach_from(glm::vec3 point) const {
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float reach = 1.0f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(corner - point) + 1.0f);
  }
  return reach;
}

}  // namespace eng::physics_detail
