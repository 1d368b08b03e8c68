#pragma once
// A trigger that switches a second trigger on the first time anything reaches it; nothing
// switches the second one off again.

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider.h"

namespace game {

class EdgeClimbTriggerActivate : public eng::Behaviour {
  ENG_CLASS(EdgeClimbTriggerActivate, eng::Behaviour)

 public:
  eng::Ref<eng::BoxCollider> triggerToActivate;

  void on_trigger_enter(eng::Collider& other) override;
};

}  // namespace game
