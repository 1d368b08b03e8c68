#include "game/shooter/shooter_module.h"

#include "platform/engine/class_builder.h"
#include "game/shooter/game_shooter_hooks.h"
#include "game/shooter/pointing_hand.h"
#include "game/shooter/tutorial.h"

namespace game {

void register_shooter_module() {
  eng::register_classes<tutorial, PointingHand>();
  // The kits call these hooks from every launch; one instance serves the whole process.
  static GameShooterHooks hooks;
  eng::install_shooter_hooks(&hooks);
}

}  // namespace game
