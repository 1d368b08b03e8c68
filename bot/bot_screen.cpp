/*
 * Turns a control or button in the running scene into a screen pixel where a press works it. For
 * touch controls, first_control walks the scene tree to the first match, and reachable then looks
 * for a usable point on that one alone; UI buttons are looked up by name and tested only at their
 * centre. Nothing is kept between calls, so a result describes the screen as it was when asked. A
 * missing service, control, rectangle or free point gives an empty result.
 */
#include "bot/bot_screen.h"

#include <functional>

#include "platform/touch_kit/touch_button.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace app {

namespace {

// The first active object (depth first, in scene order) whose control `pick` accepts.
eng::TouchControl* first_control(eng::Engine& engine, const std::function<bool(eng::TouchControl&)>& pick) {
  std::function<eng::TouchControl*(eng::Object&)> walk = [&](eng::Object& o) -> eng::TouchControl* {
    // An inactive object ends the walk for its whole subtree.
    if (!o.active_self()) return nullptr;
    if (auto* c = o.get<eng::TouchControl>(); c && c->enabled() && pick(*c)) return c;
    for (eng::Object* child : o.children())
      if (eng::TouchControl* hit = walk(*child)) return hit;
    return nullptr;
  };
  for (eng::Object* r : engine.roots())
    if (eng::TouchControl* hit = walk(*r)) return hit;
  return nullptr;
}

// A point of the control's rectangle where a landing finger works it: the centre when that
// serves, else the point nearest the centre of a grid over the rectangle (so that a finger put
// down there has room to move every way).
std::optional<ControlOnScreen> reachable(eng::Engine& engine, eng::TouchControl* control) {
  const auto* controls = engine.service<eng::VirtualControls>();
  if (!control || !controls) return std::nullopt;
  const auto rect = control->screen_rect();
  if (!rect || rect->size().x <= 0.0f || rect->size().y <= 0.0f) return std::nullopt;
  const auto works = [&](glm::vec2 p) { return controls->control_under(p) == control && !controls->ui_covers(p); };
  ControlOnScreen found{control, rect->center(), rect->center(), rect->size() * 0.5f};
  if (works(found.point)) return found;
  constexpr int kSteps = 16;
  std::optional<glm::vec2> best;
  // Steps run from 1 to 15, so no point lies on the edge: a rectangle 320 wide is tried 20, 40 and
  // so on up to 300 pixels from its left side.
  for (int j = 1; j < kSteps; ++j)
    for (int i = 1; i < kSteps; ++i) {
      const glm::vec2 p = rect->min + rect->size() * glm::vec2(i, j) / static_cast<float>(kSteps);
      // Of points equally far from the centre the first one met stays: the lower row, then the one
      // further left.
      if (works(p) && (!best || glm::length(p - found.centre) < glm::length(*best - found.centre))) best = p;
    }
  if (!best) return std::nullopt;
  found.point = *best;
  return found;
}

}  // namespace

std::optional<glm::vec2> button_point(eng::Engine& engine, std::string_view name) {
  eng::UiSystem* ui = engine.service<eng::UiSystem>();
  if (!ui) return std::nullopt;
  for (eng::Object* o : engine.find_all_named(name)) {
    if (!o->active()) continue;
    auto* button = o->get<eng::ButtonWidget>();
    if (!button || !button->enabled() || !button->interactable) continue;
    const auto rect = ui->screen_rect(*o);
    if (!rect) continue;
    const glm::vec2 at = rect->center();
    // A button covered at its centre is passed over; a later one of the same name can still be the
    // answer.
    if (ui->hit_test(at) != button) continue;
    return at;
  }
  return std::nullopt;
}

std::optional<ControlOnScreen> touch_button_point(eng::Engine& engine, std::string_view button) {
  return reachable(engine, first_control(engine, [&](eng::TouchControl& c) {
                     auto* b = dynamic_cast<eng::TouchButton*>(&c);
                     // A button with an axis is matched by that axis alone, whatever its button
                     // name.
                     return b && (b->axis.empty() ? b->button == button : b->axis == button);
                   }));
}

std::optional<ControlOnScreen> stick_point(eng::Engine& engine) {
  return reachable(engine, first_control(engine, [](eng::TouchControl& c) {
                     return dynamic_cast<eng::TouchJoystick*>(&c) != nullptr;
                   }));
}

std::optional<ControlOnScreen> pad_point(eng::Engine& engine) {
  return reachable(
      engine, first_control(engine, [](eng::TouchControl& c) { return dynamic_cast<eng::TouchPad*>(&c) != nullptr; }));
}

}  // namespace app
