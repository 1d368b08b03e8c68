/*
 * Start sets the animator's pose flag from a random draw and books the object's removal after
 * delayTime, with or without an animator.
 */
#include "game/arena/self_destroy.h"

#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace game {

ENG_DESCRIBE(SelfDestroy, b) { b.field(ENG_NAME(delayTime)).field(ENG_NAME(anim)); }

void SelfDestroy::on_start() {
  const int draw = engine().random().range(0, 10);
  if (auto* machine = object().get<eng::StateAnimator>()) machine->set_bool("Shame", draw % 2 == 0);
  engine().remove(&object(), delayTime);
}

}  // namespace game
