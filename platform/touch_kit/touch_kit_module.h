#pragma once
// Start-up of the touch-controls kit: registers TouchJoystick, TouchPad and TouchButton by name
// (process-wide, idempotent) and gives each launch its VirtualControls (a service and a
// system, installed after Input and the UI so that it reads their latched frame).

namespace eng {

class Engine;

void register_touch_kit_module();
void install_touch_kit(Engine& engine);

}  // namespace eng
