/*
 * Fills the table in sequence: core commands, expectations, then subsystem commands.
 */
#include "scenario/commands/command_groups.h"

namespace app {

void add_standard_commands(ScenarioCommands& table) {
  add_core_commands(table);
  add_expectations(table);
  add_subsystem_commands(table);
}

}  // namespace app
