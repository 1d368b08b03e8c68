#pragma once
// A thrown grenade: the physical body a thrown weapon throws (a copy of its projectile
// template, with a RigidBody and a collider). Its fuse burns `fuse` seconds of game time from
// the throw; then it goes off by the routine "Detonate" started by name on its own object -
// the blast of the mine component the template carries - and the grenade object is removed
// `linger` seconds later, once the blast has run. A grenade with nothing that answers
// "Detonate" writes one warning line and is removed.

#include "platform/engine/behaviour.h"

namespace eng {

class Grenade : public Behaviour {
  ENG_CLASS(Grenade, Behaviour)

 public:
  float fuse = 2.5f;
  float linger = 3.0f;
  bool exploded = false;

  void on_start() override;

 private:
  Routine burn();
};

}  // namespace eng
