#pragma once
// A pressable UI control: when pressed while live and interactable it becomes the UI's
// selected control and runs its click bindings in order. It catches presses through the
// graphics on its object and on the objects below it (see UiSystem::hit_test).

#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/click_binding.h"
#include "platform/ui/image_widget.h"

namespace eng {

class ButtonWidget : public Component {
  ENG_CLASS(ButtonWidget, Component)

 public:
  // A button that is not interactable refuses presses (it stays visible and still catches
  // the pointer, so nothing below it is pressed either). A disabled button component is
  // skipped altogether.
  bool interactable = true;
  std::vector<ClickBinding> bindings;
  // The image that shows the button's normal, pressed and disabled looks (optional).
  Ref<ImageWidget> target_graphic;

  // Registered as "press". Live and interactable: becomes the selected control, then every
  // binding runs in order; a binding that fails logs a warning line and the others still
  // run. Otherwise a warning line and nothing else. Returns whether the press was taken.
  [[nodiscard]] bool press();
};

}  // namespace eng
