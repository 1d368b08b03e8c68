#pragma once
// Damage in the shooter kit: what one blow carries, and the base of every component that can
// take one (the player, NPC bodies and body parts, breakable, explosive and falling props).
// Weapons, mines and NPC attacks find a receiver on the object they hit and hand it the blow;
// they never need to know which kind of receiver it is.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace eng {

class Object;
class RigidBody;

// One blow. Amounts are hit points; positions and directions are world units.
struct DamageEvent {
  float amount = 0.0f;
  glm::vec3 direction{0.0f};          // the way the blow travels (zero when unknown)
  glm::vec3 attacker_position{0.0f};  // where it came from
  Object* attacker = nullptr;         // who dealt it, or none
  bool from_player = false;           // dealt by the player
  bool explosion = false;             // a blast rather than a shot or a swing
  bool melee = false;                 // a close-range swing
  RigidBody* hit_body = nullptr;      // the ragdoll body that was hit, or none
  float body_force = 0.0f;            // push given to hit_body (newtons, as an impulse)
};

// A behaviour that takes damage. take_damage ignores amounts that are not positive and finite.
class DamageReceiver : public Behaviour {
  ENG_CLASS(DamageReceiver, Behaviour)

 public:
  virtual void take_damage(const DamageEvent& blow) = 0;
};

// The first enabled damage receiver on `object` itself, or nullptr.
DamageReceiver* damage_receiver_of(Object& object);
// The first enabled damage receiver on `object` or, failing that, on its nearest ancestor
// that has one (a shot that hits a character's mask hurts the character), or nullptr.
DamageReceiver* damage_receiver_above(Object& object);

}  // namespace eng
