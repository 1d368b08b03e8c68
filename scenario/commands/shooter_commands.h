#pragma once
// The scenario commands of the shooter kit: `damage TARGET AMOUNT` hurts the player, or
// anything carrying a damage receiver (on the object or its nearest ancestor that has one),
// through the kit's own damage call; `aim TARGET` turns the player's view to the object (the
// centre of its collider, else its position).

#include "scenario/scenario_commands.h"

namespace app {

void provide_shooter_commands(ScenarioCommands& table);

}  // namespace app
