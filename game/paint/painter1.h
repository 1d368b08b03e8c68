#pragma once
// The mouse paint-and-erase tool of the paint-test scene. A left click sets the paint colour
// to opaque white and paints every object along this object's aim line by its name or tag:
//   "TeddyBearCustomShader"      Decal2, then Decal2 again into its "_SliceGuide" texture
//   "TeddyBearTransparent"       Decal, at alpha 1
//   "TeddyBearTransparentCutout" Decal2
//   tagged "Flash"               Decal
//   anything else                nothing
// While the middle button is held (and no left click), every object along the line is
// restored: "TeddyBearCustomShader" with Decal in both textures after halving the colour's
// alpha (kept, so it halves again each frame), "TeddyBearTransparentCutout" with Decal2, any
// other with Decal. Decals are `DecalSize` across, cast from this object's position and
// rotation.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/texture.h"

namespace game {

class Painter1 : public eng::Behaviour {
  ENG_CLASS(Painter1, eng::Behaviour)

 public:
  static constexpr const char* kSliceGuide = "_SliceGuide";

  // Set on the scene object unless noted.
  std::shared_ptr<eng::Texture> Decal;
  std::shared_ptr<eng::Texture> Decal2;
  float DecalSize = 2.0f;         // never changed
  glm::vec4 current{0.0f};        // the paint colour; opaque white from the first left click
  bool RandomColor = false;       // not used
  std::vector<glm::vec4> colors;  // not used
  bool oneFrame = false;          // not used

  void on_frame() override;

 private:
  void paint_line();
  void restore_line();
};

}  // namespace game
