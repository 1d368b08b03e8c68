#pragma once
// The commands a recorded session is written in beyond the rest of the language:
// `expect checksum HEX` (the state hash of state_checksum.h; a mismatch names the first
// object or key that differs, from the FILE.checksums the recorder wrote beside the script),
// `frame SECONDS` (one frame of that unscaled time step) and `screen W H` (the screen size in
// pixels, as a window of that size reports it), and `recording begins|ends`, the first and the
// last line of a recording: a script that begins as a recording and does not end as one was cut
// short and is refused before it plays.

#include "app/scenario_commands.h"

namespace app {

void add_replay_commands(ScenarioCommands& table);

}  // namespace app
