#pragma once
// A scene character driven by an animation state machine: at start it sets the walking,
// running or bomb-fixing pose of the level being played.

#include "platform/animation/state_animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class AnimatorControllers : public eng::Behaviour {
  ENG_CLASS(AnimatorControllers, eng::Behaviour)

 public:
  eng::Ref<eng::StateAnimator> anim;  // the state machine on the same object, found at start

  void on_start() override;
};

}  // namespace game
