/*
 * Turns raw stored integers into values the game can use, driven by one table of rows. Reading,
 * stepping and writing all pass through setting_value, so whatever number the store holds, callers
 * get one that is in range and on a step. read_tuning gathers the rows and the key bindings into a
 * single struct, scaling percents to factors.
 */
#include "game/settings/player_settings.h"

#include <algorithm>

#include "names/settings_keys.h"
#include "platform/store/store.h"

namespace game {

using Kind = SettingRow::Kind;

const std::array<SettingRow, 10> kSettingRows = {{
    {keys::kLookTouch, Kind::Percent, 25, 300, 25, 100},
    {keys::kLookMouse, Kind::Percent, 25, 300, 25, 100},
    {keys::kInvertLook, Kind::Switch, 0, 1, 1, 0},
    {keys::kVolumeMaster, Kind::Percent, 0, 100, 10, 100},
    {keys::kVolumeEffects, Kind::Percent, 0, 100, 10, 100},
    {keys::kVolumeVoice, Kind::Percent, 0, 100, 10, 100},
    {keys::kLeftHanded, Kind::Switch, 0, 1, 1, 0},
    // The size is a wish: a control never shrinks below the size a finger needs; at the top
    // of the range the controls of the match still keep clear of one another.
    {keys::kControlSize, Kind::Percent, 80, 120, 10, 100},
    {keys::kCaptions, Kind::Switch, 0, 1, 1, 1},
    {keys::kVibration, Kind::Switch, 0, 1, 1, 1},
}};

const SettingRow* setting_row(std::string_view key) {
  for (const SettingRow& row : kSettingRows)
    if (key == row.key) return &row;
  return nullptr;
}

int32_t setting_value(const SettingRow& row, std::optional<int32_t> stored) {
  if (!stored) return row.fallback;
  if (row.kind == Kind::Switch) return *stored != 0 ? 1 : 0;
  // With the range 25 to 300 and step 25, a stored 130 gives 25 + 105 / 25 * 25 = 125: integer
  // division drops the remainder, and counting from low anchors the steps there.
  const int32_t v = std::clamp(*stored, row.low, row.high);
  return row.low + (v - row.low) / row.step * row.step;
}

int32_t moved_setting(const SettingRow& row, int32_t value, int direction) {
  // The value is normalised before it moves, so 130 steps up to 150, not 155; at 300 a further
  // step up stays 300.
  const int32_t now = setting_value(row, value);
  if (row.kind == Kind::Switch) return 1 - now;
  const int32_t next = direction >= 0 ? now + row.step : now - row.step;
  return std::clamp(next, row.low, row.high);
}

std::string setting_text(const SettingRow& row, int32_t value) {
  if (row.kind == Kind::Switch) return value ? "On" : "Off";
  return std::to_string(value) + "%";
}

int32_t read_setting(const eng::Store& store, const SettingRow& row) {
  // Asking has() first separates an absent key, which takes the fallback, from a stored 0.
  return setting_value(row, store.has(row.key) ? std::optional<int32_t>(store.get_int(row.key)) : std::nullopt);
}

void write_setting(eng::Store& store, const SettingRow& row, int32_t value) {
  store.set_int(row.key, setting_value(row, value));
}

eng::KeyBindings read_key_bindings(const eng::Store& store) {
  return eng::KeyBindings::from_text(store.get_string(keys::kKeyBindings));
}

SettingsTuning read_tuning(const eng::Store& store) {
  // Both helpers dereference the lookup unchecked, so each key named below must keep its row in
  // kSettingRows. A stored 125 becomes 1.25.
  const auto percent = [&](const char* key) {
    return static_cast<float>(read_setting(store, *setting_row(key))) / 100.0f;
  };
  const auto on = [&](const char* key) { return read_setting(store, *setting_row(key)) != 0; };
  SettingsTuning t;
  t.look = {percent(keys::kLookTouch), percent(keys::kLookMouse), on(keys::kInvertLook)};
  t.layout.left_handed = on(keys::kLeftHanded);
  t.layout.size = percent(keys::kControlSize);
  t.mix = {percent(keys::kVolumeMaster), percent(keys::kVolumeEffects), percent(keys::kVolumeVoice)};
  t.keys = read_key_bindings(store);
  t.captions = on(keys::kCaptions);
  t.vibration = on(keys::kVibration);
  return t;
}

}  // namespace game
