#pragma once
// A full-screen overlay: a texture stretched over the whole 3D view, tinted by a colour whose
// alpha is its opacity (the pain flash). Overlays are drawn after the 3D view, lowest depth
// first, so a higher depth lies on top.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace eng {

class ScreenOverlay : public Component {
  ENG_CLASS(ScreenOverlay, Component)

 public:
  std::shared_ptr<Texture> texture;  // nullptr: a plain colour
  glm::vec4 color{1.0f};             // RGBA 0..1 multiplied with the texture; alpha = opacity
  int32_t depth = 0;                 // drawing order among overlays

 protected:
  void on_attached() override;
  void on_detached() override;
};

}  // namespace eng
