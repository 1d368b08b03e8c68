// The settings' rows over the store: what a stored value stands for (absent, out of range,
// off the steps), how the screen's buttons move it, what it shows, and the tuning the store
// gives the controls and the sound.

#include <gtest/gtest.h>

#include "game/settings/player_settings.h"
#include "names/settings_keys.h"
#include "platform/store/store.h"

namespace {

using game::SettingRow;

const SettingRow& row(const char* key) {
  const SettingRow* r = game::setting_row(key);
  EXPECT_NE(r, nullptr) << key;
  return *r;
}

TEST(PlayerSettings, StoredValuesReadOntoTheRowsRangeAndSteps) {
  struct Case {
    const char* key;
    std::optional<int32_t> stored;
    int32_t reads;
  };
  const Case cases[] = {
      {game::keys::kLookTouch, std::nullopt, 100},  // absent: the default
      {game::keys::kLookTouch, 0, 25},              // below the range: its low end
      {game::keys::kLookTouch, 5000, 300},          // above: its high end
      {game::keys::kLookTouch, 137, 125},           // between two steps: the one below
      {game::keys::kVolumeMaster, 0, 0},            // silence is a value of its own
      {game::keys::kVolumeVoice, -40, 0},
      {game::keys::kCaptions, std::nullopt, 1},  // captions are on unless switched off
      {game::keys::kCaptions, 0, 0},
      {game::keys::kInvertLook, std::nullopt, 0},
      {game::keys::kInvertLook, 7, 1},  // any other number is on
      {game::keys::kControlSize, 60, 80},
      {game::keys::kControlSize, 117, 110},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::setting_value(row(c.key), c.stored), c.reads) << c.key << " stored " << c.stored.value_or(-1);
}

TEST(PlayerSettings, ButtonsStepWithinTheRangeAndSwitchesFlip) {
  struct Case {
    const char* key;
    int32_t now;
    int direction;
    int32_t after;
  };
  const Case cases[] = {
      {game::keys::kLookMouse, 100, +1, 125}, {game::keys::kLookMouse, 100, -1, 75},
      {game::keys::kLookMouse, 300, +1, 300},  // the top stays the top
      {game::keys::kLookMouse, 25, -1, 25},   {game::keys::kVolumeEffects, 10, -1, 0},
      {game::keys::kVolumeEffects, 0, -1, 0}, {game::keys::kLeftHanded, 0, +1, 1},
      {game::keys::kLeftHanded, 1, -1, 0},    {game::keys::kCaptions, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::moved_setting(row(c.key), c.now, c.direction), c.after) << c.key << " from " << c.now;
}

TEST(PlayerSettings, ShownAsPercentOrOnOff) {
  EXPECT_EQ(game::setting_text(row(game::keys::kVolumeMaster), 40), "40%");
  EXPECT_EQ(game::setting_text(row(game::keys::kCaptions), 1), "On");
  EXPECT_EQ(game::setting_text(row(game::keys::kCaptions), 0), "Off");
}

TEST(PlayerSettings, TheStoreGivesTheTuning) {
  auto store = eng::Store::open_in_memory();
  game::SettingsTuning fresh = game::read_tuning(*store);
  EXPECT_EQ(fresh.look, eng::LookTuning{});
  EXPECT_EQ(fresh.layout, eng::ControlLayout{});
  EXPECT_EQ(fresh.mix, eng::MixLevels{});
  EXPECT_EQ(fresh.keys, eng::KeyBindings{});
  EXPECT_TRUE(fresh.captions);

  store->set_int(game::keys::kLookTouch, 250);
  store->set_int(game::keys::kLookMouse, 50);
  store->set_int(game::keys::kInvertLook, 1);
  store->set_int(game::keys::kLeftHanded, 1);
  store->set_int(game::keys::kControlSize, 110);
  store->set_int(game::keys::kVolumeMaster, 80);
  store->set_int(game::keys::kVolumeEffects, 30);
  store->set_int(game::keys::kVolumeVoice, 0);
  store->set_int(game::keys::kCaptions, 0);
  store->set_string(game::keys::kKeyBindings, "Jump=J");
  const game::SettingsTuning t = game::read_tuning(*store);
  EXPECT_EQ(t.look, (eng::LookTuning{2.5f, 0.5f, true}));
  EXPECT_TRUE(t.layout.left_handed);
  EXPECT_FLOAT_EQ(t.layout.size, 1.1f);
  EXPECT_FLOAT_EQ(t.mix.master, 0.8f);
  EXPECT_FLOAT_EQ(t.mix.effects, 0.3f);
  EXPECT_FLOAT_EQ(t.mix.voice, 0.0f);
  EXPECT_EQ(t.keys.key(eng::KeyAction::Jump), eng::Key::J);
  EXPECT_FALSE(t.captions);

  // Written through a row, an out-of-range value lands in the range.
  game::write_setting(*store, row(game::keys::kVolumeMaster), 400);
  EXPECT_EQ(store->get_int(game::keys::kVolumeMaster), 100);
}

}  // namespace
