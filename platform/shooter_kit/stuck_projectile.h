#pragma once
// A projectile stuck where it landed (an arrow, a dart): a kinematic rigid body with a trigger
// box collider, hanging under the object it hit. release() lets it fall: it leaves its parent,
// its body becomes dynamic, its box a solid collider, it is tagged "Usable" (it can be picked
// up) and `falling` is set.

#include "platform/engine/behaviour.h"

namespace eng {

class BoxCollider;
class RigidBody;

class StuckProjectile : public Behaviour {
  ENG_CLASS(StuckProjectile, Behaviour)

 public:
  bool falling = false;

  RigidBody* body() const;
  BoxCollider* box() const;
  void release();
};

// Lets go of everything stuck under `object` (inactive objects included, `object` itself
// left out): fading decals go back to their pool, stuck projectiles are released.
void release_stuck_to(Object& object);

}  // namespace eng
