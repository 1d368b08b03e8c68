#pragma once
// A library of the game as a launch starts it: it registers its classes once per process,
// installs its per-launch services on every new engine, and may supply the scenario commands
// of its subsystem.

#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

class ScenarioCommands;

struct Module {
  std::string name;
  std::function<void()> register_classes;               // process-wide, once (may be empty)
  std::function<void(eng::Engine&)> install;            // on each launch's engine (may be empty)
  std::function<void(ScenarioCommands&)> add_commands;  // scenario commands it provides (may be empty)
};

}  // namespace app
