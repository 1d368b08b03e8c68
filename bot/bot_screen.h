#pragma once
// What the autoplay bot sees on the screen: where a live UI button or an on-screen touch
// control of a given name is drawn, at a point where a press reaches it (nothing else lies
// over it), and where a finger can land on the look pad clear of the buttons inside it.
// Points are screen pixels, origin lower-left.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"

namespace eng {
class TouchControl;
}

namespace app {

// The centre of the first active, interactable UI button of that name, when a press there
// reaches that button.
std::optional<glm::vec2> button_point(eng::Engine& engine, std::string_view name);

// A touch control (stick, pad, button) and a point where a finger landing works it (no UI
// over it, no smaller control inside it there).
struct ControlOnScreen {
  eng::TouchControl* control = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 centre{0.0f};     // of the control's rectangle
  glm::vec2 half_size{0.0f};  // half the control's rectangle
};

// The live on-screen button that holds the virtual button `button` ("Fire", "Reload", ...), or
// moves the axis `button` ("Mouse Scroll Wheel"); the live stick; the live look pad.
std::optional<ControlOnScreen> touch_button_point(eng::Engine& engine, std::string_view button);
std::optional<ControlOnScreen> stick_point(eng::Engine& engine);
std::optional<ControlOnScreen> pad_point(eng::Engine& engine);

}  // namespace app
