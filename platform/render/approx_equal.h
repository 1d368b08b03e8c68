#pragma once
// Approximate equality of positions and directions, the one rule the game uses to compare
// vectors: a and b are equal when |a - b|^2 < 1e-10, that is when they lie less than 1e-5
// world units apart. Far from the origin this becomes exact equality (float spacing there
// exceeds 1e-5).

#include <glm/glm.hpp>

namespace eng {

// The squared distance below which two vectors count as equal (world units squared).
inline constexpr float kApproxEqualSquaredDistance = 1e-10f;

inline bool approx_equal(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < kApproxEqualSquaredDistance;
}

}  // namespace eng
