/*
 * Feeds the stored settings to the running engine by rereading the store at each frame's start, so
 * the code that changes a setting need not notify anyone. The system keeps only an engine
 * reference, and apply_settings can also be called directly.
 */
#include "game/settings/settings_module.h"

#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/store/store_access.h"
#include "platform/touch_kit/virtual_controls.h"

namespace game {

namespace {

class SettingsFeed : public eng::System {
 public:
  explicit SettingsFeed(eng::Engine& engine) : engine_(engine) {}
  void frame_begin(float) override { apply_settings(engine_); }

 private:
  eng::Engine& engine_;
};

}  // namespace

void register_settings_module() { eng::register_classes<SettingsScreen>(); }

void install_settings(eng::Engine& engine) { engine.install_system<SettingsFeed>(engine); }

void apply_settings(eng::Engine& engine) {
  const SettingsTuning t = read_tuning(eng::store());
  // Either service may be absent and is then skipped; captions and vibration are read into t but
  // not passed on here.
  if (auto* controls = engine.service<eng::VirtualControls>()) {
    controls->set_look_tuning(t.look);
    controls->set_control_layout(t.layout);
    controls->set_key_bindings(t.keys);
  }
  if (auto* audio = engine.service<eng::AudioSystem>()) audio->set_mix_levels(t.mix);
}

}  // namespace game
