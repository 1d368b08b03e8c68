#pragma once
// A character that strikes a random pose - "Shame" on one draw in two - and is removed from
// the scene after a delay.

#include "platform/engine/behaviour.h"

namespace game {

class SelfDestroy : public eng::Behaviour {
  ENG_CLASS(SelfDestroy, eng::Behaviour)

 public:
  float delayTime = 0.0f;  // seconds of game time until the object is removed
  bool anim = false;

  void on_start() override;
};

}  // namespace game
