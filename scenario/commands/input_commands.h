#pragma once
// The scenario commands of hardware input (key, mouse, wheel, touch), fed to the launch's
// eng::Input: felt by the game from the next frame on.

#include "scenario/scenario_commands.h"

namespace app {

// Supplies `key`, `mouse`, `wheel` and `touch`; `key` also learns the key names of the input library.
void provide_input_commands(ScenarioCommands& table);

}  // namespace app
