#pragma once
// The settings screen (`SettingsScreen`, on the screen's panel in the menu and in every match
// screen): a row a setting of player_settings.h and a row a key action. Each row is a child
// object named after its key ("lookTouch", ...; "key:Jump" for a key action) with a text
// "Value" that the screen keeps showing the stored value. The row's buttons call
// `BtnController` with their names: KEY + "+" and KEY + "-" step a percent, KEY flips a
// switch, "key:ACTION" waits for the next key pressed and binds it to the action (Escape
// gives up waiting), "ResetKeys" puts the default keys back. A press writes the store at
// once; the settings act from the next frame (settings_module.h). The back key (Escape) closes
// the screen when no key is awaited.

#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/touch_kit/control_tuning.h"

namespace game {

class SettingsScreen : public eng::Behaviour {
  ENG_CLASS(SettingsScreen, eng::Behaviour)

 public:
  static constexpr const char* kKeyRowPrefix = "key:";
  static constexpr const char* kResetKeys = "ResetKeys";
  static constexpr const char* kWaitingText = "Press a key";
  static constexpr const char* kNoVibrationText = "None here";

  void on_enable() override;
  void on_frame() override;
  void on_disable() override { waiting_.reset(); }

  void BtnController(std::string button);

 private:
  void refresh();
  void show(const std::string& row, const std::string& value);
  std::optional<eng::KeyAction> waiting_;  // the action the next key is bound to
};

}  // namespace game
