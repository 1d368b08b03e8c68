#pragma once
// The game-flow subsystem's classes and statics: the coin wallet, the main menu, the scene
// fade, the loading panel, the level selection and the scene loader.

namespace game {

// Registers the classes by name and the statics with their defaults (idempotent).
void register_flow_module();

}  // namespace game
