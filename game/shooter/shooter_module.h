#pragma once
// The shooter integration of the game: registers the tutorial and installs the game's changes
// to the shooter and touch-controls kits (GameShooterHooks) for the life of the process.

namespace game {

void register_shooter_module();

}  // namespace game
