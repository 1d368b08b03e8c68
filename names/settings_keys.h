#pragma once
// The keys of the player's settings in the store, beside the saved-progress keys
// (progress_keys.h). Integer keys unless noted; an absent key reads as the setting's default
// (game/settings/player_settings.h), so a first run and a run after erasing progress play with
// the defaults. The scene tools read these lines to name the settings screen's rows.

namespace game::keys {

inline constexpr const char* kLookTouch = "lookTouch";          // percent of the look pad's speed
inline constexpr const char* kLookMouse = "lookMouse";          // percent of the mouse's look speed
inline constexpr const char* kInvertLook = "invertLook";        // 1: up looks down
inline constexpr const char* kVolumeMaster = "volumeMaster";    // percent
inline constexpr const char* kVolumeEffects = "volumeEffects";  // percent
inline constexpr const char* kVolumeVoice = "volumeVoice";      // percent, the spoken lines
inline constexpr const char* kLeftHanded = "leftHanded";        // 1: stick right, buttons left
inline constexpr const char* kControlSize = "controlSize";      // percent of the controls' size
inline constexpr const char* kCaptions = "captions";            // 1: spoken lines are captioned
inline constexpr const char* kVibration = "vibration";          // 1: the phone vibrates on hits
inline constexpr const char* kKeyBindings = "keyBindings";      // string: "Forward=W,Back=S,..."

}  // namespace game::keys
