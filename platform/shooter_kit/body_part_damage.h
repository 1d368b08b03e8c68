#pragma once
// A hittable part of an NPC (its head, say, with a collider of its own): passes every blow on
// to the NPC it belongs to - the NpcDamage set in "npc", else the nearest one above it. A
// head part ("head": true) doubles the blow.

#include "platform/engine/ref.h"
#include "platform/shooter_kit/damage.h"

namespace eng {

class NpcDamage;

class BodyPartDamage : public DamageReceiver {
  ENG_CLASS(BodyPartDamage, DamageReceiver)

 public:
  Ref<NpcDamage> npc;  // ("npc")
  bool head = false;   // ("head")

  void take_damage(const DamageEvent& blow) override;
  void ApplyDamage(float amount);
  // The NPC the blows go to, or nullptr.
  NpcDamage* owner() const;
  float multiplier() const { return head ? 2.0f : 1.0f; }
};

}  // namespace eng
