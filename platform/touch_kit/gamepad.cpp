#include "platform/touch_kit/gamepad.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace eng {

namespace {

using G = GamepadState;

// A stick past its dead zone, the rest of its travel stretched back to 0..1.
glm::vec2 shaped(float x, float y) {
  const glm::vec2 raw(x, y);
  const float length = glm::length(raw);
  if (length <= GamepadFeed::kStickDeadZone) return glm::vec2(0.0f);
  const float travel = (std::min(length, 1.0f) - GamepadFeed::kStickDeadZone) / (1.0f - GamepadFeed::kStickDeadZone);
  return raw / length * travel;
}

}  // namespace

void GamepadFeed::feed(Engine& engine, const GamepadState& now) {
  auto* controls = engine.service<VirtualControls>();
  auto* input = engine.service<Input>();
  const bool play = controls && controls->in_play() && now.connected;
  if (controls) {
    // The pad's buttons are known names of the controls.
    const auto hold = [&](std::string_view button, bool down) {
      static_cast<void>(controls->hold(button, ControlSource::Pad, down && play));
    };
    hold("Fire", now.axes[G::RightTrigger] >= kTriggerPress);
    hold("Zoom", now.axes[G::LeftTrigger] >= kTriggerPress);
    hold("Jump", now.buttons[G::A]);
    hold("Crouch", now.buttons[G::B]);
    hold("Reload", now.buttons[G::X]);
    hold("Use", now.buttons[G::LeftShoulder]);
    hold("Sprint", now.buttons[G::RightShoulder] || now.buttons[G::LeftStick]);
    if (play) {
      const glm::vec2 walk = shaped(now.axes[G::LeftX], now.axes[G::LeftY]);
      if (walk.x != 0.0f) static_cast<void>(controls->add_motion("Horizontal", walk.x));
      if (walk.y != 0.0f) static_cast<void>(controls->add_motion("Vertical", walk.y));
      const glm::vec2 look = shaped(now.axes[G::RightX], now.axes[G::RightY]);
      if (look != glm::vec2(0.0f)) controls->add_stick_look(look * kLookPerFrame);
      if (pressed(now, G::Y)) static_cast<void>(controls->add_motion("Mouse Scroll Wheel", 1.0f));
    }
  }
  if (input) {
    // Start and Back are keys of the screens: pause and resume, and the phone's back key (a
    // pad that goes while one is held lets it go: its state then reads all released).
    if (now.buttons[G::Start] != last_.buttons[G::Start]) input->set_key(Key::P, now.buttons[G::Start]);
    const bool back = now.buttons[G::Back] || (!play && now.buttons[G::B]);
    const bool was_back = last_.buttons[G::Back] || (!play && last_.buttons[G::B]);
    if (back != was_back) input->set_key(Key::Escape, back);
  }
  auto* ui = engine.service<UiSystem>();
  if (ui && now.connected && !play) {
    glm::vec2 step(0.0f);
    if (pressed(now, G::PadUp)) step = {0, 1};
    if (pressed(now, G::PadDown)) step = {0, -1};
    if (pressed(now, G::PadLeft)) step = {-1, 0};
    if (pressed(now, G::PadRight)) step = {1, 0};
    // The left stick steps once each time it is pushed out of its dead zone.
    const glm::vec2 stick = shaped(now.axes[G::LeftX], now.axes[G::LeftY]);
    int way = 0;
    if (glm::length(stick) >= 0.5f)
      way = std::abs(stick.x) > std::abs(stick.y) ? (stick.x > 0 ? 1 : 2) : (stick.y > 0 ? 3 : 4);
    if (way != 0 && way != stick_step_)
      step = way == 1 ? glm::vec2(1, 0) : way == 2 ? glm::vec2(-1, 0) : way == 3 ? glm::vec2(0, 1) : glm::vec2(0, -1);
    stick_step_ = way;
    if (step != glm::vec2(0.0f)) static_cast<void>(ui->step_selection(step));
    if (pressed(now, G::A)) {
      ButtonWidget* b = nullptr;
      for (const UiSystem::Pressable& p : ui->pressable())
        if (&p.button->object() == ui->selected()) b = p.button;
      if (!b)
        b = ui->step_selection({0, 0});  // nothing chosen yet: the first button
      else
        static_cast<void>(b->press());
    }
  }
  last_ = now;
  if (!now.connected) last_ = GamepadState{};
}

}  // namespace eng
