#pragma once
// The physics world of one engine: simulates rigid bodies on the fixed step, sends trigger
// enter / stay / exit notifications, and answers ray, line and sphere queries. It is both the
// engine's physics service and a system; install_physics (physics_module.h) creates it.

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics_query.h"

namespace eng {

class Collider;
class RigidBody;
class CharacterMover;
namespace physics_detail {
class BulletSpace;
}  // namespace physics_detail

// Each fixed step: colliders and kinematic bodies catch up with their transforms, dynamic
// bodies are simulated for one step and written back, then trigger notifications go out.
//
// Triggers: for every pair of live colliders that overlap, at least one of them a trigger,
// every live behaviour on the trigger's object gets the other collider and every live
// behaviour on the other's object gets the trigger: on_trigger_enter on the first step they
// overlap, on_trigger_stay on every step they overlap (that first step included, after the
// enter), on_trigger_exit on the first step they no longer do, or once one of them stops
// being live, or at once when one is removed. Colliders of one object, or of an object and
// its descendants, never pair. Notifications of a step go exits first, then enters, then
// stays, pairs in the order the trigger colliders were made. Touching within kTouchTolerance
// counts as overlapping; static geometry pairs with static geometry too.
//
// Queries and character movers see the colliders where their objects are now: an object moved,
// turned, scaled, re-parented or switched on or off, and a collider added or changed, is
// caught up with at the next query, move, frame start or fixed step, and only what changed is
// (nothing changed: a query is one check and then Bullet's own query). Rays and lines ignore
// triggers unless asked, and never hit a collider their origin is inside. Bad input
// (non-finite numbers, a zero direction, a negative distance or radius) logs a warning and
// finds nothing.
class PhysicsWorld : public System {
 public:
  // Contacts closer than this count as touching (world units).
  static constexpr float kTouchTolerance = 1e-4f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The first collider along the ray from `origin` along `direction` (need not be unit
  // length) within `max_distance` world units (infinity: unlimited) on the layers of `mask`.
  std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
                                LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
  // Every collider the ray crosses, nearest first (one hit each, where the ray enters it).
  std::vector<RayHit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
                                  LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
  // The first collider on the segment from `from` to `to`. A segment of zero length crosses
  // nothing (no warning).
  std::optional<RayHit> linecast(glm::vec3 from, glm::vec3 to, LayerMask mask = kAllLayers,
                                 TriggerQuery triggers = TriggerQuery::Ignore);
  // Every collider on `mask` that touches or overlaps the sphere (centre in world units,
  // radius ≥ 0), in the order the colliders were made. Inclusive at the boundary: a collider
  // whose surface is exactly `radius` from the centre is found (within kTouchTolerance). Boxes
  // have edges rounded by Bullet's collision margin (up to 0.04 world units), so near a box's
  // edge or corner the boundary is that much inside the sharp box; faces are exact.
  std::vector<Collider*> overlap_sphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers,
                                        TriggerQuery triggers = TriggerQuery::Include);

  // World gravity (world units per second squared; default (0, −9.81, 0)).
  glm::vec3 gravity() const;
  void set_gravity(glm::vec3 acceleration);

  // Brings every collider up to date with its object now (queries, moves, frame starts and
  // fixed steps do this themselves; bodies follow their objects at each fixed step).
  void sync_transforms();

  // Number of colliders and rigid bodies registered, live or not.
  size_t collider_count() const;
  size_t body_count() const;

  // System steps.
  void frame_begin(float unscaled_dt) override;
  void fixed_step(float dt) override;
  void object_removed(Object& object) override;

  // Registration, called by the components as they are attached and taken off.
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  void add_body(RigidBody& body);
  void remove_body(RigidBody& body);

 private:
  friend class CharacterMover;
  // Two overlapping colliders; `first` is the trigger (the earlier-made one when both are).
  // Removing a collider drops its pairs, so the pointers stay valid.
  struct Pair {
    uint64_t first_serial;
    uint64_t second_serial;
    Collider* first;
    Collider* second;
    bool operator<(const Pair& o) const {
      return first_serial != o.first_serial ? first_serial < o.first_serial : second_serial < o.second_serial;
    }
    bool operator==(const Pair& o) const { return first_serial == o.first_serial && second_serial == o.second_serial; }
  };
  enum class Notice { Enter, Stay, Exit };
  void adopt(Object& object);
  void update_triggers();
  void send(const std::vector<Pair>& pairs, Notice notice);
  void notify(Collider& receiver_side, Collider& other, Notice notice);

  Engine& engine_;
  std::unique_ptr<physics_detail::BulletSpace> space_;
  std::vector<Pair> pairs_;  // overlapping pairs after the last step, sorted
  // BulletSpace::changes() when pairs_ were found: while it stays, they are still the pairs.
  uint64_t pairs_found_at_ = UINT64_MAX;
  bool tearing_down_ = false;  // sending exits for removed objects
};

}  // namespace eng
