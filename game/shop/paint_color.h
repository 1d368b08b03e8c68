#pragma once
// Tints an object with the saved paint colour: entry "GetColor" of its own colour table. Once,
// before its first frame, on the screen overlay (a "PainFadeObj"), the image (a "healthImage",
// or any object of the menu scene) or else its renderer's own material; menu objects take
// the colour again each time they are enabled.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace game {

class PaintColor : public eng::Behaviour {
  ENG_CLASS(PaintColor, eng::Behaviour)

 public:
  // RGBA 0..1, indexed by "GetColor": entry 0 for no choice, 1..N for the colour buttons.
  std::vector<glm::vec4> colors;

  void on_enable() override;
  void on_start() override;

 private:
  void tint_image();
};

}  // namespace game
