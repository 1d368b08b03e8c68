/*
 * Ties an on-screen control to the launch's services: enabling lists it with VirtualControls,
 * disabling takes it off again, and its rectangle and scale are looked up afresh from the UI
 * system and the canvas on each call.
 */
#include "platform/touch_kit/touch_control.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(TouchControl, b) {
  // The setter discards its value, so pressed is in effect a read-only property.
  b.property<bool>(
      "pressed", [](const TouchControl& c) { return c.pressed(); }, [](TouchControl&, bool) {});
}

std::optional<UiRect> TouchControl::screen_rect() const {
  const UiSystem* ui = engine().service<UiSystem>();
  return ui ? ui->screen_rect(object()) : std::nullopt;
}

float TouchControl::ui_scale() const {
  const UiSystem* ui = engine().service<UiSystem>();
  const Canvas* canvas = object().get_in_parents<Canvas>();
  return ui && canvas ? canvas->scale_factor(ui->screen_size()) : 1.0f;
}

void TouchControl::contact_began(glm::vec2) { contact_held_ = true; }
void TouchControl::contact_moved(glm::vec2, glm::vec2) {}
void TouchControl::contact_ended() { contact_held_ = false; }

void TouchControl::on_enable() {
  if (auto* controls = engine().service<VirtualControls>()) controls->add_control(*this);
}

void TouchControl::on_disable() {
  if (auto* controls = engine().service<VirtualControls>()) controls->remove_control(*this);
  // remove_control drops the contact without calling contact_ended, so the flag has to be cleared
  // here.
  contact_held_ = false;
}

}  // namespace eng
