#pragma once
// The composition root: the modules the program is made of, in the order a launch starts them
// (the game's subsystems, then the runner's own).

#include <vector>

#include "session/module.h"

namespace app {

class ScenarioCommands;

// The modules of the shipped game, in start-up order (app/modules.cpp).
std::vector<Module> game_modules();

// Adds a module to this program only. Test programs call it from a static initialiser to add
// their fixture classes; it must run before the application starts.
void add_program_module(Module module);

// The game's modules, the program's own, then the runner's window connection.
std::vector<Module> all_modules();

// The scenario commands a program plays: the whole language, with the actions each of
// `modules` provides.
void add_program_commands(const std::vector<Module>& modules, ScenarioCommands& table);

}  // namespace app
