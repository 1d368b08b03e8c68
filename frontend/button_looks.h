#pragma once
// How buttons look under the pointer: lighter while hovered by the mouse (or chosen with a
// game controller), darker while held
// down on, greyed when not interactable. The look tints the button's target graphic (or,
// when it has none, the image on the button's own object) when it is drawn; the colours the
// game set are never changed.

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace frontend {

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

// The colour (RGBA 0..1) a graphic is drawn in when its button is in `state`.
glm::vec4 button_tint(glm::vec4 color, ButtonState state);

// Where the pointer is and what it does, in screen pixels (origin lower-left).
struct PointerLook {
  glm::vec2 position{0.0f};
  bool hovers = false;                            // a mouse pointer over the window that nothing else covers
  bool held = false;                              // the left button (or finger) is down
  const eng::ButtonWidget* pressed_on = nullptr;  // the button the press went down on
  // Buttons a finger went down on and still covers (each finger holds its own).
  std::vector<const eng::ButtonWidget*> finger_pressed;
  // The button a game controller has chosen (looks hovered), or nullptr.
  const eng::ButtonWidget* pad_chosen = nullptr;
};

// The look of every live button's graphic in `items` that is not in the normal state.
std::unordered_map<const eng::UiGraphic*, ButtonState> button_looks(const eng::UiSystem& ui,
                                                                    const std::vector<eng::UiSystem::DrawItem>& items,
                                                                    const PointerLook& pointer);

}  // namespace frontend
