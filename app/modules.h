#pragma once
// The libraries the game is made of, as the application starts them: each module registers
// its classes once per process, installs its per-launch services on every new engine, and may
// supply the scenario commands of its subsystem.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

class ScenarioCommands;

struct Module {
  std::string name;
  std::function<void()> register_classes;          // process-wide, once (may be empty)
  std::function<void(eng::Engine&)> install;        // on each launch's engine (may be empty)
  std::function<void(ScenarioCommands&)> add_commands;  // scenario commands it provides (may be empty)
};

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
