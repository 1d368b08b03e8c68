#pragma once
// Start-up of the shooter kit: registers its component classes by name (process-wide,
// idempotent). The kit has no per-launch service of its own; it stands on the physics, render,
// audio, UI and touch-controls libraries of the launch.

namespace eng {

void register_shooter_kit_module();

}  // namespace eng
