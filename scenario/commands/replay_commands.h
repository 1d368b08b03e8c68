#pragma once
// The commands a recorded session is written in beyond the rest of the language:
// `expect checksum HEX` (the state hash of state_checksum.h; a mismatch names the first
// object or key that differs, from the FILE.checksums the recorder wrote beside the script),
// `frame SECONDS` (one frame of that unscaled time step) and `screen W H` (the screen size in
// pixels, as a window of that size reports it), and `recording begins|ends`, the first and the
// last line of a recording: a script that begins as a recording and does not end as one was cut
// short and is refused before it plays.

#include <istream>
#include <string>
#include <vector>

#include "scenario/scenario_commands.h"
#include "replay/state_checksum.h"

namespace app {

// The parts the recorder kept for the `count`-th checksum (1, 2, ...), read from the sidecar
// `in` (named `file` in messages); empty when it has no such checksum. A line of it that is not
// "NAME<tab>HEX" empties the result and sets `error` to one line, "FILE:LINE: ...".
[[nodiscard]] std::vector<ChecksumPart> read_recorded_parts(std::istream& in, int count, const std::string& file, std::string& error);

void add_replay_commands(ScenarioCommands& table);

}  // namespace app
