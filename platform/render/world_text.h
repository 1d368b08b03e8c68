#pragma once
// Text drawn in the 3D world on its object's x-y plane, facing along the object's -z axis
// (towards a camera looking at it), centred on the object: the coin balance in the menu.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class WorldText : public Component {
  ENG_CLASS(WorldText, Component)

 public:
  std::string text;
  glm::vec4 color{1.0f};  // RGBA 0..1

  // Pixel height at which the front end rasterises the glyphs (sharpness only), at least 1.
  int font_size() const { return font_size_; }
  void set_font_size(int pixels);
  // Height of one line of text in world units (before the object's scale), above 0.
  float character_size() const { return character_size_; }
  void set_character_size(float world_units);

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  int font_size_ = 32;
  float character_size_ = 1.0f;
};

}  // namespace eng
