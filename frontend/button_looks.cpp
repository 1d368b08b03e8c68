/*
 * Chooses how buttons look under the pointer, a finger or a gamepad. button_looks goes through the
 * graphics being drawn, finds the buttons on their objects and records a state for the graphic
 * each one tints; button_tint turns a colour and such a state into the colour to draw. A graphic
 * missing from the map is Normal.
 */
#include "frontend/button_looks.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace frontend {

glm::vec4 button_tint(glm::vec4 color, ButtonState state) {
  glm::vec3 rgb(color);
  float a = color.a;
  switch (state) {
    case ButtonState::Normal:
      break;
    case ButtonState::Hovered:
      // A quarter of the way to white: 0.6 becomes 0.7.
      rgb = glm::mix(rgb, glm::vec3(1.0f), 0.25f);
      break;
    case ButtonState::Pressed:
      rgb *= 0.7f;
      break;
    case ButtonState::Disabled: {
      // Weighted by how bright each primary looks. Pure red gives 0.299, and after the mix and the
      // darkening it ends near (0.35, 0.19, 0.19) at half the alpha.
      const float grey = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
      rgb = glm::mix(rgb, glm::vec3(grey), 0.8f) * 0.8f;
      a *= 0.5f;
      break;
    }
  }
  return glm::vec4(glm::clamp(rgb, 0.0f, 1.0f), a);
}

std::unordered_map<const eng::UiGraphic*, ButtonState> button_looks(const eng::UiSystem& ui,
                                                                    const std::vector<eng::UiSystem::DrawItem>& items,
                                                                    const PointerLook& pointer) {
  std::unordered_map<const eng::UiGraphic*, ButtonState> looks;
  // Without a hovering or held pointer its position means nothing, so no button counts as under
  // it.
  const eng::ButtonWidget* under = (pointer.hovers || pointer.held) ? ui.hit_test(pointer.position) : nullptr;
  const eng::Object* seen = nullptr;
  for (const eng::UiSystem::DrawItem& item : items) {
    const eng::Object& o = item.graphic->object();
    if (&o == seen) continue;  // several graphics on one object: its buttons once
    seen = &o;
    for (const eng::ButtonWidget* b : o.get_all<eng::ButtonWidget>()) {
      if (!b->enabled()) continue;
      const eng::UiGraphic* look = b->target_graphic.get();
      // A button without a target graphic tints the image on its own object; with neither it has
      // no look to change.
      if (!look) look = o.get<eng::ImageWidget>();
      if (!look) continue;
      ButtonState state = ButtonState::Normal;
      // The order of these tests is the priority: disabled beats a finger, a finger beats the held
      // pointer, and hovering comes last.
      if (!b->interactable) {
        state = ButtonState::Disabled;
      } else if (std::find(pointer.finger_pressed.begin(), pointer.finger_pressed.end(), b) !=
                 pointer.finger_pressed.end()) {
        state = ButtonState::Pressed;
      } else if (pointer.held && pointer.pressed_on == b) {
        // Dragging off a held button shows it as Normal, and coming back shows it Pressed again.
        state = under == b ? ButtonState::Pressed : ButtonState::Normal;
      } else if ((pointer.hovers && !pointer.held && under == b) || pointer.pad_chosen == b) {
        state = ButtonState::Hovered;
      }
      if (state != ButtonState::Normal) looks[look] = state;
    }
  }
  return looks;
}

}  // namespace frontend
