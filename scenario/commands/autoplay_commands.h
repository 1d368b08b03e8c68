#pragma once
// The `autoplay on|off [novice|normal]` command (the bot of the process, made on first use; it
// plays as a novice or at full strength from then on, at full strength when neither is said)
// and the module that tells the bot of each launch.

#include "scenario/scenario_commands.h"
#include "session/module.h"

namespace app {

Module autoplay_module();
void add_autoplay_commands(ScenarioCommands& table);

}  // namespace app
