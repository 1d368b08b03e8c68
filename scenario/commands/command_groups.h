#pragma once
// The parts of the standard command table, one function per group (used by
// add_standard_commands(); each lives in its own source file).

#include "scenario/scenario_commands.h"

namespace app {

// Fills `table` with the whole language and the actions of the engine, the store and the
// application. Commands of subsystems that are not part of this build fail with
// "not available: SUBSYSTEM (...)" until a module provides them.
void add_standard_commands(ScenarioCommands& table);

// seed, pref, static, launch, relaunch, load, frames, wait, click, call, activate, remove,
// remove-tagged, set, teleport, pause, resume, dump.
void add_core_commands(ScenarioCommands& table);
// expect and until, with every expectation form.
void add_expectations(ScenarioCommands& table);
// Commands of the input, touch-controls, shooter-kit and advert subsystems, with their
// syntax; each answers "not available" until its library provides the action.
void add_subsystem_commands(ScenarioCommands& table);

}  // namespace app
