/*
 * Supplies the actions behind the touch-control commands, whose names and syntax checks
 * add_subsystem_commands must have registered first. An action looks up what it drives afresh on
 * every run, either the engine's VirtualControls service or a control component, and returns an
 * empty string on success or one line of error. Numbers are converted without a test, since the
 * syntax checks have already accepted them.
 */
#include "scenario/commands/touch_commands.h"

#include "scenario/scenario_runner.h"
#include "scenario/script_values.h"
#include "scenario/target_lookup.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"

namespace app {

namespace {

const char* kNoControls = "this launch has no virtual controls";

template <size_t N>
std::string names(const std::array<std::string_view, N>& list) {
  std::string out;
  for (std::string_view n : list) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

std::string unknown_button(const Token& t) {
  return "no virtual button " + echo(t) + " (buttons: " + names(eng::VirtualControls::kButtons) + ")";
}

// The downward cast relies on the lookup being asked for T's own class. A null result stays null,
// and the callers turn it into a "not available" line.
template <class T>
T* first_control(ScenarioRunner& r) {
  return static_cast<T*>(find_component(r.engine(), T::static_class()));
}

}  // namespace

void provide_touch_commands(ScenarioCommands& t) {
  t.provide_known("button", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* controls = r.engine().service<eng::VirtualControls>();
    if (!controls) return not_available("touch controls", kNoControls);
    if (!eng::VirtualControls::is_button(a[0].text)) return unknown_button(a[0]);
    // Anything but `down` lets the button go, which after the syntax check can only be `up`.
    static_cast<void>(controls->hold(a[0].text, eng::ControlSource::Script, a[1].text == "down"));  // known
    return {};
  });
  t.provide_known("tap", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* controls = r.engine().service<eng::VirtualControls>();
    if (!controls) return not_available("touch controls", kNoControls);
    if (!eng::VirtualControls::is_button(a[0].text)) return unknown_button(a[0]);
    static_cast<void>(controls->tap(a[0].text));  // a known button: checked above
    return {};
  });
  t.provide_known("axis", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* controls = r.engine().service<eng::VirtualControls>();
    if (!controls) return not_available("touch controls", kNoControls);
    if (!eng::VirtualControls::is_axis(a[0].text))
      return "no virtual axis " + echo(a[0]) + " (axes: " + names(eng::VirtualControls::kAxes) + ")";
    static_cast<void>(controls->set_axis(a[0].text, static_cast<float>(*parse_number(a[1].text))));  // known
    return {};
  });
  t.provide_known("joystick", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* stick = first_control<eng::TouchJoystick>(r);
    if (!stick)
      return not_available("touch controls", "scene \"" + r.engine().scene_name() + "\" has no on-screen joystick");
    // A single argument can only be `off`. It passes no value at all, whereas `joystick 0 0`
    // passes a centred position.
    if (a.size() == 1) {
      stick->set_script_stick(std::nullopt);
    } else {
      glm::vec2 v(static_cast<float>(*parse_number(a[0].text)), static_cast<float>(*parse_number(a[1].text)));
      // Keeps the position within the unit circle without changing its direction: 1 1 has length
      // 1.41 and becomes about 0.71 0.71, while 0.5 0.5 stays as written. The condition also keeps
      // 0 0 away from normalize, which would divide by zero.
      if (glm::length(v) > 1.0f) v = glm::normalize(v);
      stick->set_script_stick(v);
    }
    return {};
  });
  t.provide_known("trackpad", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* pad = first_control<eng::TouchPad>(r);
    if (!pad) return not_available("touch controls", "scene \"" + r.engine().scene_name() + "\" has no track-pad");
    pad->set_script_pressed(a[0].text == "on");
    return {};
  });
  t.provide_known("mouse-look", [](ScenarioRunner& r, const Args& a) -> std::string {
    auto* controls = r.engine().service<eng::VirtualControls>();
    if (!controls) return not_available("touch controls", "this launch has no virtual controls");
    controls->add_mouse_look({static_cast<float>(*parse_number(a[0].text)), static_cast<float>(*parse_number(a[1].text))});
    return {};
  });
}

}  // namespace app
