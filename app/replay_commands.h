#pragma once
// The commands a recorded session is written in beyond the rest of the language:
// `expect checksum HEX` (the state hash of state_checksum.h; a mismatch names the first
// object or key that differs, from the FILE.checksums the recorder wrote beside the script),
// `frame SECONDS` (one frame of that unscaled time step) and `screen W H` (the screen size in
// pixels, as a window of that size reports it).

#include "app/scenario_commands.h"

namespace app {

void add_replay_commands(ScenarioCommands& table);

}  // namespace app
