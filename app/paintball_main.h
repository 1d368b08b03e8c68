#pragma once
// The paintball program, the one runner of the game: reads the command line, starts the game
// process (modules, scene files) and, headless, plays a scenario script (the content folder's
// scenarios/demo.txt when none is given); given a way to open the window front end it runs
// the game in the window instead, through the Display interface (window_run.h). Exit codes:
// 0 success, 1 a failed run or a game that cannot start, 2 a malformed command line or script.

#include <functional>
#include <ostream>

#include "app/command_line.h"
#include "app/window_run.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace app {

// What a run in the window works with: the command line, the prepared game (no launch
// running), the scenario language and the checked script (null: a person plays).
struct WindowLaunch {
  const Options& options;
  GameSession& session;
  const ScenarioCommands& commands;
  const Script* script;
  std::ostream& out;
  std::ostream& err;
};
// Without `open_window` only --headless runs work. With it the game opens the window unless
// --headless is given.
int paintball_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const DisplayOpener& open_window = {});

}  // namespace app
