#pragma once
// The paintball program: reads the command line, starts the game process (modules, scene
// files) and, headless, plays a scenario script (the content folder's scenarios/demo.txt
// when none is given); with a window front end it runs the game in the window instead. Exit codes: 0 success, 1 a failed run or a game that cannot start,
// 2 a malformed command line or script.

#include <functional>
#include <ostream>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/scenario_commands.h"
#include "app/scenario_script.h"

namespace app {

// What the program hands a window front end: the command line, the prepared game (no launch
// running), the scenario language and the checked script (null: a person plays).
struct WindowLaunch {
  const Options& options;
  GameSession& session;
  const ScenarioCommands& commands;
  const Script* script;
  std::ostream& out;
  std::ostream& err;
};
// Runs the game in a window and returns the exit code.
using WindowFrontEnd = std::function<int(const WindowLaunch&)>;

// Without `window` only --headless runs work. With it the game opens the window unless
// --headless is given.
int paintball_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const WindowFrontEnd& window = {});

}  // namespace app
