#pragma once
// The game-flow subsystem's classes: the coin wallet, the main menu, the scene
// fade, the loading panel, the level selection and the scene loader.

namespace game {

// Registers the classes by name, and with them the statics of their tables (idempotent).
void register_flow_module();

}  // namespace game
