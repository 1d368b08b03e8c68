#pragma once
// The scenario language's reference, written from the command table the runner dispatches
// on: every command and every expectation with its usage and what it does, under the table's
// group headings. `paintball --commands` prints it, and the README's command reference is
// this text (the test readme.scenario_commands compares them).

#include <ostream>

#include "scenario/scenario_commands.h"

namespace app {

void write_command_reference(const ScenarioCommands& table, std::ostream& out);

}  // namespace app
