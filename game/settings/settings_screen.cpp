/*
 * Shows the stored settings and turns button names into store writes. The store is the only source
 * of values: BtnController and on_frame write there, and refresh then rereads it into the rows.
 * The one piece of state is waiting_, set by a key row's button, which makes on_frame take the
 * next bindable key as the answer and suspends the back key's closing role.
 */
#include "game/settings/settings_screen.h"

#include <string_view>

#include "game/settings/player_settings.h"
#include "names/settings_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/store/store_access.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"

namespace game {

ENG_DESCRIBE(SettingsScreen, b) { b.method(ENG_NAME(BtnController)); }

namespace {

bool vibration_row(const SettingRow& row) { return std::string_view(row.key) == keys::kVibration; }

}  // namespace

void SettingsScreen::on_enable() { refresh(); }

void SettingsScreen::show(const std::string& row, const std::string& value) {
  // A row missing from the panel, or one without a text, is passed over silently.
  eng::Object* o = object().descendant(row + "/Value");
  if (auto* t = o ? o->get<eng::TextWidget>() : nullptr) t->text = value;
}

void SettingsScreen::refresh() {
  const eng::Store& store = eng::store();
  const bool can_vibrate = engine().application().can_vibrate();
  for (const SettingRow& row : kSettingRows) {
    if (vibration_row(row) && !can_vibrate) {
      show(row.key, kNoVibrationText);
      if (eng::Object* b = object().descendant(std::string(row.key) + "/" + row.key))
        if (auto* w = b->get<eng::ButtonWidget>()) w->interactable = false;
      continue;
    }
    show(row.key, setting_text(row, read_setting(store, row)));
  }
  const eng::KeyBindings bindings = read_key_bindings(store);
  // The index serves as both the name's position and the KeyAction value, so the names must stay
  // in the enum's order.
  for (size_t i = 0; i < eng::kKeyActionNames.size(); ++i) {
    const auto action = static_cast<eng::KeyAction>(i);
    const std::string row = kKeyRowPrefix + std::string(eng::kKeyActionNames[i]);
    show(row, waiting_ == action ? std::string(kWaitingText) : std::string(eng::key_name(bindings.key(action))));
  }
}

void SettingsScreen::BtnController(std::string button) {
  eng::Store& store = eng::store();
  if (button == kResetKeys) {
    store.remove(keys::kKeyBindings);
    waiting_.reset();
  } else if (button.starts_with(kKeyRowPrefix)) {
    waiting_ =
        eng::KeyBindings::action_from_name(std::string_view(button).substr(std::string_view(kKeyRowPrefix).size()));
  } else {
    int direction = 0;
    std::string key = button;
    if (!key.empty() && (key.back() == '+' || key.back() == '-')) {
      direction = key.back() == '+' ? 1 : -1;
      key.pop_back();
    }
    const SettingRow* row = setting_row(key);
    // Rejects a mismatch of kind and sign: a percent without a sign gives true == true, a switch
    // with one gives false == false. Both are logged and change nothing.
    if (!row || (row->kind == SettingRow::Kind::Percent) == (direction == 0)) {
      eng::log_warning("settings: no setting button \"" + button + "\"");
      return;
    }
    if (vibration_row(*row) && !engine().application().can_vibrate()) return;
    write_setting(store, *row, moved_setting(*row, read_setting(store, *row), direction));
  }
  refresh();
}

void SettingsScreen::on_frame() {
  const eng::Input* input = engine().service<eng::Input>();
  if (!input) return;
  if (!waiting_) {
    // The back key leaves the screen, as Done does.
    if (input->back_pressed()) object().set_active(false);
    return;
  }
  // Tested before the key scan, so back ends the wait and is not bound.
  if (input->back_pressed()) {
    waiting_.reset();
  } else {
    // Only one key is taken: of several pressed in the same frame, the lowest-numbered bindable
    // one wins.
    for (size_t k = 0; k < eng::kKeyCount; ++k) {
      const auto key = static_cast<eng::Key>(k);
      if (!input->key_down(key) || !eng::KeyBindings::bindable(key)) continue;
      // Starts from the stored set, since the text written back replaces all the bindings at once.
      eng::KeyBindings bindings = read_key_bindings(eng::store());
      bindings.bind(*waiting_, key);
      eng::store().set_string(keys::kKeyBindings, bindings.to_text());
      eng::log_info("settings: " + std::string(eng::kKeyActionNames[static_cast<size_t>(*waiting_)]) + " is now " +
                    std::string(eng::key_name(key)));
      waiting_.reset();
      break;
    }
  }
  if (!waiting_) refresh();
}

}  // namespace game
