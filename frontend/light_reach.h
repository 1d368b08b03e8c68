#pragma once
// The pixels of a view a point light can reach: the screen rectangle round its sphere of reach.
// A surface the light touches is shaded per pixel only inside it, and with the cheap
// per-vertex program elsewhere: a field's ground beside a fire then pays for the fire's patch
// alone, not for the whole screen.

#include <glm/glm.hpp>

namespace frontend {

// Pixels [min, max) of a viewport, origin at the bottom left (as the scissor box counts them).
struct PixelRect {
  glm::ivec2 min{0};
  glm::ivec2 max{0};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool covers(glm::ivec2 viewport) const {
    return min.x <= 0 && min.y <= 0 && max.x >= viewport.x && max.y >= viewport.y;
  }
};

// Where the sphere of `range` round `center` can show in a view of `viewport` pixels: the
// part of the sphere's box that lies before the eye (reaching past the eye's plane, it stretches
// to the screen's edges on that side), nothing when it lies off screen or behind the eye; a
// pixel of margin round it.
PixelRect reach_on_screen(const glm::mat4& view_projection, glm::ivec2 viewport, glm::vec3 center, float range);

}  // namespace frontend
