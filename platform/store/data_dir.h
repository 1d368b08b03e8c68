#pragma once
// Where the game keeps its saved progress on this machine: the data folder chosen from the
// command line, the XDG data folder or the home folder.

#include <filesystem>

namespace eng {

// The data folder, first match wins:
// 1. `override_dir` (the --data-dir option) when it is not null and not empty;
// 2. $XDG_DATA_HOME/paintball when XDG_DATA_HOME is set to an absolute path (relative values
//    are ignored, as the XDG base-directory rules ask);
// 3. $HOME/.local/share/paintball when HOME is set and not empty, else the home folder from
//    the user database;
// 4. the relative folder "paintball-data" when no home folder is known.
// The folder is not created here; Store::open creates it.
std::filesystem::path default_data_dir(const char* override_dir);

// Where the game keeps what it writes about itself (the log of each launch), by the same rules
// with $XDG_STATE_HOME and $HOME/.local/state ("paintball-state" when no home is known).
std::filesystem::path default_state_dir();

}  // namespace eng
