#pragma once
// A surface's texture worked into its vertex colours: the object's mesh renderer draws a copy
// of its mesh whose vertices take a colour between `dark` and `light` by value noise over the
// mesh's texture coordinates (`cells` noise cells across u and v, a coarser octave over four
// times as many metres beneath it). On a finely cut mesh in a plain material this stands in
// for a ground texture: no pixel samples a texture, which on a slow phone's renderer costs a
// fraction of a sampled one. Made once, when the object is first active.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace eng {

class VertexNoise : public Behaviour {
  ENG_CLASS(VertexNoise, Behaviour)

 public:
  glm::vec4 dark{0.2f, 0.4f, 0.15f, 1.0f};
  glm::vec4 light{0.25f, 0.55f, 0.2f, 1.0f};
  glm::vec2 cells{48.0f, 48.0f};
  int32_t seed = 1;

  void on_create() override;
};

// The colours VertexNoise gives vertices at texture coordinates `uv`: the same coordinates and
// seed give the same colour, each channel between dark's and light's.
std::vector<glm::vec4> vertex_noise_colors(const std::vector<glm::vec2>& uv, glm::vec4 dark, glm::vec4 light,
                                           glm::vec2 cells, int32_t seed);

}  // namespace eng
