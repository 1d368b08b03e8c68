#pragma once
// The game in a window: the runner's side of the front end. Through the one Display
// interface (frontend/display.h) it plays the game for a person - frames at the game's rate,
// standing still in the background and behind a full-screen advert - or shows a scenario
// script as it plays, and it supplies the scenario command `screenshot FILE`.

#include <functional>
#include <memory>
#include <string>

#include "app/modules.h"
#include "frontend/display.h"

namespace app {

struct WindowLaunch;

// Opens the window front end: nullptr, with `error`, when no window can be made.
using DisplayOpener = std::function<std::unique_ptr<frontend::Display>(
    const frontend::WindowOptions& options, frontend::Display::Mode mode, std::string& error)>;

// The runner's module: connects the open display to each launch (and, for a script, shows
// every frame the script plays) and supplies `screenshot`, which headless fails with
// "not available: window".
Module display_module();

// Opens the window and runs the game in it until the window is closed, the game quits, the
// script ends or the --screenshot picture has been taken. Returns the exit code: 0, or 1 when
// the window cannot be opened (one line on `err` saying what failed and that --headless
// works), the game cannot start, or the script fails.
int run_in_window(const WindowLaunch& run, const DisplayOpener& open);

}  // namespace app
