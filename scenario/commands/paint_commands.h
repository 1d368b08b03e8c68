#pragma once
// The scenario expectations of the decal kit: `expect painted TARGET yes|no` (the object or
// one of its children carries paint a restore has not taken back) and
// `expect paint TARGET R G B A` (the colour of the last decal created on the object).

#include "scenario/scenario_commands.h"

namespace app {

void provide_paint_commands(ScenarioCommands& table);

}  // namespace app
