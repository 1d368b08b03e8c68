#pragma once
// The shooter integration of the game: registers the tutorial, and installs the game's changes
// to the shooter and touch-controls kits (GameShooterHooks) in each launch's engine.

namespace eng {
class Engine;
}

namespace game {

void register_shooter_module();
void install_shooter_module(eng::Engine& engine);

}  // namespace game
