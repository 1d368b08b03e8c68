#pragma once
// The paintball command line: what to run (headless, a script), where the content and the
// saved progress are, the seed, and the window options that need the window front end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/display.h"

namespace app {

struct Options {
  bool headless = false;
  std::string script;    // empty: the demo scenario of the content folder
  std::string data_dir;  // empty: a fresh temporary folder (a script) or the player's folder
  bool no_save = false;  // play without saving when another copy holds the data folder
  std::optional<uint64_t> seed;
  std::string content_dir;     // empty: the first place holding the content (eng::content_places)
  bool autoplay = false;       // the bot plays (headless, or as the window's attract mode)
  bool novice = false;         // the bot plays as a novice (with --autoplay)
  int matches = 0;             // headless autoplay: stop after this many matches (0: the bot's goal)
  std::string record;          // write the session as a scenario script to this file
  bool list_commands = false;  // print the scenario language's commands and exit
  bool dev_keys = false;       // the menu's testing keys (G: coins, D: erase progress); scripts have them
  // Window options; each needs the window front end. The flags given, as written.
  std::vector<std::string> window_flags;
  frontend::WindowOptions window;
};

struct CommandLine {
  Options options;
  // When set, the program prints `message` and exits with this code without running:
  // 0 after --help, 2 for a malformed command line.
  std::optional<int> exit_code;
  std::string message;
};

// Parses the arguments (argv[0] is the program name). A malformed flag gives exit code 2 and
// one line naming it.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace app
