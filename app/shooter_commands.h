#pragma once
// The scenario commands of the shooter kit: `damage TARGET AMOUNT` hurts the player (and,
// as the kit grows, NPCs) through the kit's own damage call.

#include "app/scenario_commands.h"

namespace app {

void provide_shooter_commands(ScenarioCommands& table);

}  // namespace app
