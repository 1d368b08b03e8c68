#pragma once
// The in-game paint splat: on each fire press, a splat in the player's chosen paint colour is
// painted onto every enemy (object tagged "Flash") along this object's aim line, the camera's,
// through walls and other enemies alike; a line through an enemy's head (a body part with a
// collider of its own) paints that enemy too. The colour is entry "GetColor" of `colors` with alpha
// 1; the splat is `Decal`, 0.5 world units across, cast from this object's position and
// rotation. Holding fire paints nothing further.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"

namespace game {

class Painter : public eng::Behaviour {
  ENG_CLASS(Painter, eng::Behaviour)

 public:
  static constexpr float kSplatSize = 0.5f;

  // Set on the scene object unless noted.
  eng::Ref<eng::Object> ic;              // the player, whose input state gives the fire press
  std::shared_ptr<eng::Texture> Decal;   // the splat
  std::shared_ptr<eng::Texture> Decal2;  // not used
  float DecalSize = 2.0f;                // set to 0.5 every frame
  std::vector<glm::vec4> colors;         // the paint colour table, indexed by "GetColor"
  glm::vec4 current{0.0f};               // the colour of the latest splat
  bool RandomColor = false;              // not used
  bool oneFrame = false;                 // not used
  bool rightMouseButton = false;         // cleared every frame; not used
  bool pressed = false;                  // cleared every frame; not used

  void on_frame() override;

  // One fire press: the splat on every enemy along the aim line. A "GetColor" beyond the
  // colour table paints nothing (one warning line).
  void shoot();
};

}  // namespace game
