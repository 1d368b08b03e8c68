#pragma once
// Start-up of the UI library: registers the UI component classes by name (process-wide) and
// gives each launch its UiSystem.

namespace eng {

class Engine;

// Registers Canvas, RectLayout, TextWidget, ImageWidget, PictureWidget and ButtonWidget
// (idempotent).
void register_ui_module();

// Gives `engine` a UiSystem service and runs it as a system. Installs the Input service first
// when it is missing, so input is latched before the UI reads pointer clicks each frame.
// Calling it again on the same engine keeps the existing UiSystem.
void install_ui(Engine& engine);

}  // namespace eng
