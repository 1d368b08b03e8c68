/*
 * Forwards a blow on one body part to the NPC that owns it, scaled by the part's multiplier; the
 * by-name entry builds a blow and takes the same path.
 */
#include "platform/shooter_kit/body_part_damage.h"

#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/shooter_kit/npc_damage.h"

namespace eng {

ENG_DESCRIBE(BodyPartDamage, b) {
  b.field(ENG_NAME(npc)).field(ENG_NAME(head));
  b.method(ENG_NAME(ApplyDamage));
  b.check([](const BodyPartDamage& p) -> SetupFault {
    if (!p.owner()) return {"npc", "a body part needs its NPC: set \"npc\" or put the part under an NpcDamage"};
    return {};
  });
}

NpcDamage* BodyPartDamage::owner() const {
  if (npc) return npc.get();
  return object().get_in_parents<NpcDamage>();
}

void BodyPartDamage::take_damage(const DamageEvent& blow) {
  // The negated test also stops NaN.
  if (!(blow.amount > 0.0f) || !std::isfinite(blow.amount)) return;
  NpcDamage* target = owner();
  if (!target) return;
  DamageEvent passed = blow;
  // A blow of 30 on a head arrives as 60; its other fields pass unchanged.
  passed.amount = blow.amount * multiplier();
  target->take_damage(passed);
}

void BodyPartDamage::ApplyDamage(float amount) {
  DamageEvent blow;
  blow.amount = amount;
  blow.attacker_position = transform().position();
  take_damage(blow);
}

}  // namespace eng
