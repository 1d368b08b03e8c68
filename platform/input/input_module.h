#pragma once
// Start-up of the input library: input has no component classes, so registration has nothing
// to add; each launch gets its own Input, reached with engine.service<eng::Input>().

namespace eng {

class Engine;

// Process-wide registration (idempotent). The input library declares no component classes or
// asset kinds, so this only exists to keep every library's start-up the same.
void register_input_module();

// Gives `engine` an Input service and runs it as a system (latching at frame_begin). Calling
// it again on the same engine keeps the existing Input.
void install_input(Engine& engine);

}  // namespace eng
