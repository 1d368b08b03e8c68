#include "platform/touch_kit/button_key.h"

#include <string>

#include "platform/engine/class_builder.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(ButtonKey, b) {
  b.check([](const ButtonKey& c) { return c.setup_fault(); });
  b.field(ENG_NAME(key));
}

void ButtonKey::on_frame() {
  ButtonWidget* button = object().get<ButtonWidget>();
  const UiSystem* ui = engine().service<UiSystem>();
  const auto rect = ui ? ui->screen_rect(object()) : std::nullopt;
  const bool on_top =
      button && button->live() && button->interactable && rect && ui->hit_test(rect->center()) == button;
  // A button that came up in this frame (a panel another key just opened) waits for the next
  // press: one press of a key works one button.
  const bool was_on_top = on_top_;
  on_top_ = on_top;
  const Input* input = engine().service<Input>();
  const auto k = key_from_name(key);
  if (on_top && was_on_top && input && k && input->key_down(*k))
    static_cast<void>(button->press());  // a refused press is logged by the button
}

void ButtonKey::on_disable() { on_top_ = false; }

SetupFault ButtonKey::setup_fault() const {
  if (!key_from_name(key)) return SetupFault{"key", std::string("no key \"").append(key).append("\"")};
  return {};
}

ENG_DESCRIBE(KeyboardHint, b) { b.field(ENG_NAME(while_captured)); }

void KeyboardHint::on_frame() {
  const Input* input = engine().service<Input>();
  bool shown = input && input->keyboard_present();
  if (while_captured) {
    const auto* controls = engine().service<VirtualControls>();
    shown = shown && controls && controls->pointer_captured();
  }
  if (TextWidget* label = object().get<TextWidget>(); label && label->enabled() != shown) label->set_enabled(shown);
}

}  // namespace eng
