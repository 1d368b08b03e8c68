#pragma once
// Start-up of the player's settings: registers SettingsScreen and gives each launch a system
// that, at the start of every frame, hands the stored settings to the controls (look tuning,
// layout, keys) and to the sound (mix levels), so a change on the settings screen, a
// relaunch or erased progress acts from the next frame.

namespace eng {
class Engine;
}

namespace game {

void register_settings_module();
void install_settings(eng::Engine& engine);
// Hands the stored settings to the launch's controls and sound now.
void apply_settings(eng::Engine& engine);

}  // namespace game
