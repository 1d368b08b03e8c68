#include "frontend/light_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace frontend {

PixelRect reach_on_screen(const glm::mat4& view_projection, glm::ivec2 viewport, glm::vec3 center, float range) {
  const float r = std::max(range, 0.0f);
  // The box round the sphere, cut at a plane just before the eye: its corners ahead of the
  // plane, and where its edges cross the plane (which land far out, so a box reaching past the
  // eye stretches to the screen's edges on its side).
  constexpr float kNear = 1e-3f;
  glm::vec4 corners[8];
  for (int k = 0; k < 8; ++k)
    corners[k] = view_projection * glm::vec4(center + glm::vec3(k & 1 ? r : -r, k & 2 ? r : -r, k & 4 ? r : -r), 1.0f);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool seen = false;
  auto add = [&](const glm::vec4& clip) {
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
    seen = true;
  };
  for (int k = 0; k < 8; ++k) {
    if (corners[k].w >= kNear) add(corners[k]);
    for (int axis = 1; axis < 8; axis <<= 1) {  // the edges from corner k to a neighbour above it
      const int other = k | axis;
      if (other == k) continue;
      const glm::vec4 &a = corners[k], &b = corners[other];
      if ((a.w < kNear) == (b.w < kNear)) continue;
      add(glm::mix(a, b, (kNear - a.w) / (b.w - a.w)));
    }
  }
  if (!seen) return PixelRect{};  // wholly behind the eye
  const glm::vec2 size(viewport);
  const glm::vec2 from = glm::floor((lo * 0.5f + 0.5f) * size) - 1.0f;
  const glm::vec2 to = glm::ceil((hi * 0.5f + 0.5f) * size) + 1.0f;
  PixelRect rect;
  rect.min = glm::ivec2(glm::clamp(from, glm::vec2(0.0f), size));
  rect.max = glm::ivec2(glm::clamp(to, glm::vec2(0.0f), size));
  return rect.empty() ? PixelRect{} : rect;
}

}  // namespace frontend
