#pragma once
// The scenario commands of the advert services: `ads ...` sets what the simulated networks
// do (process-wide, so settings given before the launch hold for it) and closes the
// interstitial on screen; `expect ads NAME N` reads the journal of the game's advert calls.

#include "scenario/scenario_commands.h"

namespace app {

void provide_ad_commands(ScenarioCommands& table);

}  // namespace app
