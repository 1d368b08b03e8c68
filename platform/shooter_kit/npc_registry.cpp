/*
 * Keeps track of who is fighting, on which side, and where to aim at a body. One registry per
 * engine is made on first request and holds bare NpcDamage pointers, so an NPC must be taken out
 * before it is destroyed. Rosters hold Refs instead, which go null when their object is gone.
 * Sides are not stored: they are worked out from the object tree at each question.
 */
#include "platform/shooter_kit/npc_registry.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/shooter_player.h"

namespace eng {

ENG_DESCRIBE(NpcRoster, b) {
  b.property<std::vector<Ref<Object>>>(
      "members", [](const NpcRoster& r) { return r.members(); },
      [](NpcRoster& r, const std::vector<Ref<Object>>& m) {
        // Assigning adds to the present members and does not clear them; null entries are skipped
        // and duplicates are dropped by add().
        for (const auto& o : m)
          if (o) r.add(*o);
      });
}

NpcRegistry& NpcRegistry::of(Engine& engine) {
  if (auto* r = engine.service<NpcRegistry>()) return *r;
  return engine.set_service(std::make_shared<NpcRegistry>(engine));
}

void NpcRegistry::add(NpcDamage& npc) {
  if (contains(npc)) return;
  npcs_.push_back({&npc});
}

void NpcRegistry::remove(NpcDamage& npc) {
  npcs_.erase(std::remove_if(npcs_.begin(), npcs_.end(), [&](const Entry& e) { return e.npc == &npc; }), npcs_.end());
}

bool NpcRegistry::contains(const NpcDamage& npc) const {
  return std::any_of(npcs_.begin(), npcs_.end(), [&](const Entry& e) { return e.npc == &npc; });
}

int NpcRegistry::count_on_side(int side) const {
  return static_cast<int>(std::count_if(npcs_.begin(), npcs_.end(), [&](const Entry& e) { return e.side() == side; }));
}

// With no player, the first call in a frame searches and later ones return nullptr, so a player
// created in between is found on the next frame. A known but inactive player skips that limit and
// is searched for again at each call.
Object* NpcRegistry::player() {
  Object* p = player_.get();
  if (p && p->active()) return p;
  // Looked up again at most once a frame while there is none.
  const uint64_t frame = engine_.time().frame_count();
  if (!p && player_checked_frame_ == frame) return nullptr;
  player_checked_frame_ = frame;
  player_.reset(engine_.find_tagged(kPlayerTag));
  return player_.get();
}

int NpcRoster::count() const {
  return static_cast<int>(
      std::count_if(members_.begin(), members_.end(), [](const Ref<Object>& r) { return r.get(); }));
}

void NpcRoster::add(Object& npc) {
  for (const auto& m : members_)
    if (m.get() == &npc) return;
  members_.emplace_back(&npc);
}

// Also sweeps out entries whose object is gone, which count() merely skips.
void NpcRoster::remove(const Object& npc) {
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [&](const Ref<Object>& r) { return !r.get() || r.get() == &npc; }),
                 members_.end());
}

int NpcRegistry::Entry::side() const { return side_of(npc->object()); }

// Walks from the body up to the root, and the first object that answers wins. On one object a
// brain outranks NpcDamage, whose fixed answer is 1, and both outrank the player tests.
int side_of(const Object& body) {
  for (const Object* o = &body; o; o = o->parent()) {
    if (auto* brain = o->get<NpcBrain>()) return brain->side;
    if (o->get<NpcDamage>()) return 1;
    if (o->tag() == kPlayerTag || o->get<ShooterPlayer>()) return kPlayerSide;
  }
  return kNoSide;
}

namespace {
// Looks at the body's own components, not its children's; triggers and colliders that are not live
// are passed over.
const Collider* body_collider(const Object& body) {
  for (const auto& c : body.components())
    if (auto* col = component_cast<Collider>(c.get()); col && !col->is_trigger() && col->live()) return col;
  return nullptr;
}
}  // namespace

glm::vec3 aim_point_of(const Object& body) {
  if (const Collider* col = body_collider(body)) return col->world_center();
  return body.transform().position() + glm::vec3(0, 1, 0);
}

glm::vec3 head_point_of(const Object& body) {
  const auto* capsule = component_cast<CapsuleCollider>(body_collider(body));
  if (!capsule) return aim_point_of(body);
  // A capsule 1.8 high at scale 1 gives half = 0.9, so the point lies 0.75 above the centre. The
  // floor of 0 keeps a very short capsule's point from sinking below its centre.
  const float half = 0.5f * capsule->height() * std::abs(body.transform().lossy_scale().y);
  return capsule->world_center() + glm::vec3(0, std::max(half - kHeadBelowTop, 0.0f), 0);
}

}  // namespace eng
