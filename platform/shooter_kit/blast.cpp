#include "platform/shooter_kit/blast.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace eng {

namespace {

// A null body matches nothing, so a blast without a source excludes no collider.
bool part_of(const Object& o, const Object* body) { return body && (&o == body || o.is_descendant_of(*body)); }

// The topmost object of the NPC or thing a collider belongs to (an NPC's parts share one).
const Object* body_root(const Object& o) {
  // Two parts of one NPC share this root, so an arm in front of the chest does not shield it. An
  // object with no NPC above it is its own root, so its parent or sibling can block the line.
  if (auto* npc = o.get_in_parents<NpcDamage>()) return &npc->object();
  return &o;
}

// Who takes the blast on an object off the NPC layer: on the prop layer the prop's one receiver
// by kind (blast_prop_receiver), a mine none, anything else that takes damage (a target) its
// first receiver; elsewhere the first receiver.
DamageReceiver* blast_receiver(Object& target) {
  if (target.layer() != kPropLayer) return damage_receiver_of(target);
  if (DamageReceiver* prop = blast_prop_receiver(target)) return prop;
  if (target.get<Mine>() || target.get<BreakableProp>() || target.get<ExplosiveProp>() || target.get<FallingProp>())
    return nullptr;
  return damage_receiver_of(target);
}

template <class T>
bool once(std::vector<const T*>& seen, const T* item) {
  if (std::find(seen.begin(), seen.end(), item) != seen.end()) return false;
  seen.push_back(item);
  return true;
}

}  // namespace

BlastReport explode(Engine& engine, glm::vec3 centre, const BlastSettings& settings, Object* source, Mine* mine) {
  BlastReport report;
  auto* world = engine.service<PhysicsWorld>();
  if (!world || !(settings.radius > 0.0f)) return report;
  DamageEvent blow;
  blow.amount = settings.damage;
  blow.attacker_position = centre;
  blow.explosion = true;
  std::vector<const DamageReceiver*> damaged;
  std::vector<const RigidBody*> pushed;
  // Gathered first, then dealt with: damage may remove or move what was found.
  std::vector<Ref<Collider>> found;
  for (Collider* c : world->overlap_sphere(centre, 1.5f * settings.radius, settings.mask, TriggerQuery::Ignore))
    if (!part_of(c->object(), source)) found.emplace_back(c);
  for (const Ref<Collider>& ref : found) {
    Collider* c = ref.get();
    if (!c || !c->live()) continue;
    Object& target = c->object();
    // A clear line: from the target to the centre, nothing but the exploding object or the
    // target's own body in the way.
    const glm::vec3 from = c->world_center();
    if (auto hit = world->linecast(from, centre, settings.mask);
        hit && !part_of(*hit->object, source) && body_root(*hit->object) != body_root(target))
      continue;
    report.reached.push_back(c);
    if (target.layer() == kNpcLayer) {
      if (!mine || !shooter_hooks(engine).mine_hit_npc(*mine, *c)) {
        NpcDamage* npc = target.get<NpcDamage>();
        if (!npc)
          if (auto* part = target.get<BodyPartDamage>()) npc = part->owner();
        if (npc && once(damaged, static_cast<const DamageReceiver*>(npc))) {
          npc->take_damage(blow);
          ++report.damaged;
        }
      }
    } else if (DamageReceiver* r = blast_receiver(target); r && once(damaged, static_cast<const DamageReceiver*>(r))) {
      r->take_damage(blow);
      ++report.damaged;
    }
    if (RigidBody* body = c->attached_body(); body && once(pushed, static_cast<const RigidBody*>(body))) {
      body->add_explosion_force(settings.force * body->mass(), centre, settings.radius, settings.upwards);
      ++report.pushed;
    }
  }
  return report;
}

}  // namespace eng
