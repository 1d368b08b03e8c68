#pragma once
// The window front end as part of the paintball program: a module of the game (it connects
// an open window to each launch and adds `screenshot FILE` to the scenario language) and the
// run of the game in a window, played by a person or by a scenario script.

#include "app/modules.h"
#include "app/paintball_main.h"
#include "app/scenario_commands.h"
#include "frontend/front_end.h"

namespace frontend {

// The module: listed after the game's own modules. Headless it does nothing but add the
// `screenshot` command, which then fails with "not available: window".
app::Module window_module();

// Adds the scenario command `screenshot FILE` (or supplies its action when the language
// table already has it): writes a PNG picture of the window as it is now.
void add_window_commands(app::ScenarioCommands& table);

// Opens the window and runs the game in it until the window is closed, the game quits, the
// script ends or the --screenshot picture has been taken. Returns the exit code: 0, or 1 when
// the window cannot be opened (one line on `err` saying what failed and that --headless
// works), the game cannot start, or the script fails.
int run_window(const app::WindowLaunch& run);

}  // namespace frontend
