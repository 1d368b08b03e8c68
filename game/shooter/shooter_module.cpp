#include "game/shooter/shooter_module.h"

#include <memory>

#include "game/shooter/game_shooter_hooks.h"
#include "game/shooter/pointing_hand.h"
#include "game/shooter/tutorial.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace game {

void register_shooter_module() { eng::register_classes<tutorial, PointingHand>(); }

void install_shooter_module(eng::Engine& engine) {
  // The kits of this launch call the game's hooks; they go with the launch.
  eng::install_shooter_hooks(engine, std::make_shared<GameShooterHooks>());
}

}  // namespace game
