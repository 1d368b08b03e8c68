#pragma once
// The player's settings: one row a setting (its key in the store, its range, step and
// default), how a stored value reads (absent: the default; outside the range: clamped onto
// it, off the steps: to the nearest step below), how a button moves it, and the tuning of the
// launch's controls and sound that the settings give. The store holds the values; nothing
// here keeps them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_system.h"
#include "platform/touch_kit/control_tuning.h"

namespace eng {
class Store;
}

namespace game {

struct SettingRow {
  enum class Kind : uint8_t { Percent, Switch };
  const char* key;
  Kind kind;
  int32_t low, high, step, fallback;  // a switch: 0..1, step 1
};

// In the order the settings screen lists them.
extern const std::array<SettingRow, 10> kSettingRows;
const SettingRow* setting_row(std::string_view key);

// The value a stored value stands for (nothing: the key is absent).
int32_t setting_value(const SettingRow& row, std::optional<int32_t> stored);
// The value after a press: `direction` +1 or -1 moves a percent by one step within its range;
// a switch flips whatever the direction.
int32_t moved_setting(const SettingRow& row, int32_t value, int direction);
// What the screen shows for a value: "125%", "On", "Off".
std::string setting_text(const SettingRow& row, int32_t value);

// ---- over the store ----
int32_t read_setting(const eng::Store& store, const SettingRow& row);
void write_setting(eng::Store& store, const SettingRow& row, int32_t value);
eng::KeyBindings read_key_bindings(const eng::Store& store);

// The tuning the stored settings give.
struct SettingsTuning {
  eng::LookTuning look;
  eng::ControlLayout layout;
  eng::MixLevels mix;
  eng::KeyBindings keys;
  bool captions = true;
  bool vibration = true;
};
SettingsTuning read_tuning(const eng::Store& store);

}  // namespace game
