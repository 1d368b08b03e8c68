#pragma once
// The enemy a shot or a paint splat lands on: the object tagged "Flash" that was hit, or the
// enemy a hit body part belongs to (the head has a collider of its own, on the NPC layer but
// not tagged, and it is all that shows of an enemy behind low cover).

#include "names/scene_names.h"
#include "platform/engine/object.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/npc_damage.h"

namespace game {

// The enemy `hit` is or belongs to, or nullptr (a team-mate, a bystander, the scenery).
inline eng::Object* enemy_hit(eng::Object& hit) {
  if (hit.tag() == names::kEnemyTag) return &hit;
  const auto* part = hit.get<eng::BodyPartDamage>();
  eng::NpcDamage* owner = part ? part->owner() : nullptr;
  return owner && owner->object().tag() == names::kEnemyTag ? &owner->object() : nullptr;
}

}  // namespace game
