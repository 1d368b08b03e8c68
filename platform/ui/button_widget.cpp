#include "platform/ui/button_widget.h"

#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(ButtonWidget, b) {
  b.field(ENG_NAME(interactable)).field(ENG_NAME(bindings)).field(ENG_NAME(target_graphic));
  b.method(ENG_NAME(press));
}

bool ButtonWidget::press() {
  const std::string name = object().path();
  if (!live()) {
    log_warning("button '" + name + "' is hidden or switched off; the press is ignored");
    return false;
  }
  if (!interactable) {
    log_warning("button '" + name + "' is not interactable; the press is ignored");
    return false;
  }
  if (auto* ui = engine().service<UiSystem>()) ui->set_selected(&object());
  // A copy: a binding may change this button's bindings, or remove the button.
  const std::vector<ClickBinding> to_run = bindings;
  // A binding that fails is logged by run() (after the button and binding number) and the
  // others still run: the press itself was taken.
  for (size_t i = 0; i < to_run.size(); ++i)
    static_cast<void>(to_run[i].run("button '" + name + "', binding " + std::to_string(i)));
  return true;
}

}  // namespace eng
