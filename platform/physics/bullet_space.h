#pragma once
// Inside the physics world: Bullet's dynamics world holding one Bullet object per collider and
// one per rigid body, kept in step with the engine's objects, and the raw queries on them.
// Only the physics library's own sources include this header.
//
// Keeping in step costs what changed, not what exists: a collider is brought up to date when
// it was added, its fields or enabled flag changed, or its object or an ancestor is on the
// engine's list of changed objects (moved, turned, scaled, re-parented, switched on or off,
// put on another layer).
// Whether anything is behind is one check, so every query can afford to ask.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_query.h"
#include "platform/physics/rigid_body.h"

namespace eng::physics_detail {

inline btVector3 to_bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 to_glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion to_bt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat to_glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform make_transform(glm::vec3 position, glm::quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}

struct BodyProxy;
class BulletSpace;

// The Bullet side of one collider: its shape and the collision object that queries, triggers
// and (for static solid colliders) the simulation see.
struct ColliderProxy {
  Collider* collider = nullptr;
  BulletSpace* space = nullptr;
  uint32_t revision = UINT32_MAX;  // collider revision the shape was built from
  bool in_world = false;
  size_t behind_slot = 0;  // 1 + place in BulletSpace's list of colliders to bring up to date; 0: not on it
  uint64_t serial = 0;     // creation order, for a stable order of results
  size_t index = 0;        // place in BulletSpace's list
  int group = 0;           // broadphase filter the object is (or will be) in the world with
  int mask = 0;
  glm::vec3 centre{0.0f};  // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  BodyProxy* body = nullptr;     // the body whose compound shape holds this solid collider
  BodyProxy* carrier = nullptr;  // the body that moves this collider (solid or trigger)
  ColliderGeometry geometry;
  std::shared_ptr<btConvexShape> shape;
  // What queries filter on, as of the last catch-up: kept beside the Bullet object a query
  // has just reached, so filtering reads no other memory.
  int layer = 0;
  bool trigger = false;
  btCollisionObject object;
};

// One collider's shape inside a body's compound shape, placed relative to the body.
struct BodyMember {
  ColliderProxy* proxy = nullptr;
  std::shared_ptr<btConvexShape> shape;
  btTransform local;
};

// The Bullet side of one rigid body.
struct BodyProxy {
  RigidBody* owner = nullptr;
  uint64_t serial = 0;
  size_t index = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<BodyMember> members;
  bool in_world = false;
  uint32_t revision = UINT32_MAX;  // owner revision whose mass and flags are applied
  // The object's world placement last given to or taken from the body; a different one at the
  // next step is a teleport.
  bool placed = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What a query may see. Liveness is settled by the catch-up before every query.
struct QueryFilter {
  LayerMask mask = kAllLayers;
  bool include_triggers = false;
  const Object* exclude_tree = nullptr;  // skip colliders of this object and its descendants
  bool accepts(const ColliderProxy& proxy) const;
};

struct RawRayHit {
  ColliderProxy* proxy = nullptr;
  float fraction = 0.0f;  // along the segment, 0..1
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

struct RawContact {
  ColliderProxy* proxy = nullptr;
  float distance = 0.0f;   // negative when overlapping
  glm::vec3 normal{0.0f};  // unit, from the other collider towards the probe
};

struct RawSweepHit {
  ColliderProxy* proxy = nullptr;
  float fraction = 0.0f;
  glm::vec3 point{0.0f};   // world point of first contact
  glm::vec3 normal{0.0f};  // unit, from the collider hit towards the swept shape
};

class BulletSpace {
 public:
  explicit BulletSpace(Engine& engine);
  ~BulletSpace();
  BulletSpace(const BulletSpace&) = delete;
  BulletSpace& operator=(const BulletSpace&) = delete;

  ColliderProxy& add_collider(Collider& collider);
  void remove_collider(ColliderProxy& proxy);
  BodyProxy& add_body(RigidBody& body);
  void remove_body(BodyProxy& proxy);
  const std::vector<std::unique_ptr<ColliderProxy>>& colliders() const { return colliders_; }
  size_t body_count() const { return bodies_.size(); }

  // Whether some collider may differ from its object (one check: queries ask it every time).
  bool behind() const { return !behind_.empty() || !engine_.changed_objects().empty(); }
  // Brings every collider that may differ from its object up to date: it joins or leaves the
  // world as it becomes live or not, and follows its object's placement and its own fields.
  void catch_up() {
    if (behind()) catch_up_now(true);
  }
  // Marks a collider whose fields or enabled flag changed.
  void mark(ColliderProxy& proxy);
  // One fixed step: catch up, bodies follow their objects (and which colliders each body
  // carries is settled when that may have changed), simulate `dt` seconds, write the bodies
  // back, and the colliders they carry follow them.
  void simulate(float dt);

  // Queries on the segment from `from` to `to`.
  std::vector<RawRayHit> ray_all(glm::vec3 from, glm::vec3 to, const QueryFilter& filter);
  std::optional<RawRayHit> ray_first(glm::vec3 from, glm::vec3 to, const QueryFilter& filter);
  // Every accepted collider within `tolerance` of the probe (one entry each, the deepest).
  std::vector<RawContact> contacts(const btCollisionObject& probe, const QueryFilter& filter, float tolerance);
  // The first accepted collider the shape meets moving from `from` to `to`; surfaces the motion
  // leaves or runs along do not count.
  std::optional<RawSweepHit> sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                   const QueryFilter& filter);
  // A distance from `point` beyond which no collider lies (world units).
  float reach_from(glm::vec3 point) const;

  // Counts the changes that may alter what a query finds: a collider brought up to date,
  // added or removed, a body placed, joined, left or changed, and a step that moved a body. Equal counts before two
  // queries mean they saw the same space.
  uint64_t changes() const { return changes_; }

  glm::vec3 gravity() const;
  void set_gravity(glm::vec3 gravity);

  // Builds a Bullet shape for a collider geometry.
  static std::shared_ptr<btConvexShape> make_shape(const ColliderGeometry& geometry);
  // The body that carries a collider: the nearest RigidBody on its object or an ancestor, if
  // that body is in the simulation.
  BodyProxy* carrying_body(const Collider& collider) const;

 private:
  void catch_up_now(bool may_regroup);
  void mark_tree(const Object& object);
  void sync_collider(ColliderProxy& proxy, bool may_regroup);
  void sync_body(BodyProxy& proxy);
  void settle_members();
  void enter_world(ColliderProxy& proxy);
  void leave_world(ColliderProxy& proxy);
  void set_collider_filter(ColliderProxy& proxy, int group, int mask);
  void apply_body_settings(BodyProxy& proxy);
  void add_body_to_world(BodyProxy& proxy);
  void remove_body_from_world(BodyProxy& proxy);
  void rebuild_compound(BodyProxy& proxy, std::vector<BodyMember> members);
  void write_back();

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btSphereShape> placeholder_;  // the shape of a body without solid colliders
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<ColliderProxy*> behind_;  // colliders to bring up to date at the next catch-up
  // Which body carries which collider may have changed since settle_members last ran.
  bool members_unsettled_ = true;
  std::unordered_map<const Object*, BodyProxy*> body_on_;  // the first body on each object
  uint64_t next_serial_ = 0;
  uint64_t changes_ = 0;
  std::vector<btTransform> placements_before_step_;  // scratch of simulate()
};

}  // namespace eng::physics_detail
