#pragma once
// What every drawn UI element shares: a colour (RGBA 0..1, the alpha is its opacity) and
// whether it catches pointer presses. Texts, images and pictures derive from it; the
// Component enabled flag hides a graphic.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class UiGraphic : public Component {
  ENG_CLASS(UiGraphic, Component)

 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // Whether the graphic can be the target of a pointer press (it then hides what lies below).
  bool raycast_target = true;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }

 protected:
  UiGraphic() = default;
  void on_attached() override { attached_ = true; }
  // "Root/Child" once on an object, for warning lines written while fields are being set.
  std::string where() const;

 private:
  bool attached_ = false;
};

}  // namespace eng
