#pragma once
// The first-person player of the shooter kit: the body that takes damage. It carries the
// player's hit points (100 when full); damage lowers them, and the match reads them every
// frame. Movement, aiming and weapons join it as the kit grows.

#include "platform/engine/behaviour.h"

namespace eng {

class ShooterPlayer : public Behaviour {
  ENG_CLASS(ShooterPlayer, Behaviour)

 public:
  float hit_points = 100.0f;
  float max_hit_points = 100.0f;

  // Lowers the hit points by `amount` (world damage units; negative amounts are ignored).
  // `attacker` may be null; `melee` marks a close-range blow.
  void apply_damage(float amount, Object* attacker = nullptr, bool melee = false);
  void ApplyDamage(float amount) { apply_damage(amount); }
  bool dead() const { return hit_points <= 0.0f; }
};

}  // namespace eng
