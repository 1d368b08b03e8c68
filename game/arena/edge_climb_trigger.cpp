/*
 * Enables a linked box collider when something enters this trigger; with no collider linked,
 * entering does nothing.
 */
#include "game/arena/edge_climb_trigger.h"

#include "platform/engine/class_builder.h"

namespace game {

ENG_DESCRIBE(EdgeClimbTriggerActivate, b) { b.field(ENG_NAME(triggerToActivate)); }

void EdgeClimbTriggerActivate::on_trigger_enter(eng::Collider&) {
  if (triggerToActivate) triggerToActivate->set_enabled(true);
}

}  // namespace game
