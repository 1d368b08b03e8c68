#pragma once
// Scrolls a material's texture: after every frame's ordinary updates the offset of one
// texture property grows by a rate per second. The offset is never wrapped; it grows for as
// long as the object lives (the texture repeats, so it looks the same).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/material.h"

namespace game {

class scrollUv : public eng::Behaviour {
  ENG_CLASS(scrollUv, eng::Behaviour)

 public:
  glm::vec2 uvAnimationRate{1.0f, 0.0f};  // texture units per second, in u and v
  std::string textureName = "_MainTex";   // the material's texture property scrolled
  std::shared_ptr<eng::Material> mat;     // set on the scene object, or the renderer's own at start
  glm::vec2 uvOffset{0.0f, 0.0f};         // the offset so far

  void on_start() override;
  void on_late_frame() override;

 private:
  bool warned_ = false;
};

}  // namespace game
