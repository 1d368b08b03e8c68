#pragma once
// The scenario commands of the touch-controls kit, acting on the launch's VirtualControls and
// the scene's on-screen controls, felt from the next frame on: `button NAME down|up`,
// `tap NAME`, `axis NAME VALUE`, `joystick X Y` / `joystick off`, `trackpad on|off`.

#include "scenario/scenario_commands.h"

namespace app {

void provide_touch_commands(ScenarioCommands& table);

}  // namespace app
