#include "platform/shooter_kit/threat_marker_rules.h"

#include <algorithm>
#include <cmath>

namespace eng::threat {

float bearing(glm::vec3 eye, glm::vec3 forward, glm::vec3 right, glm::vec3 source) {
  const glm::vec2 to(source.x - eye.x, source.z - eye.z);
  const glm::vec2 ahead(forward.x, forward.z);
  const glm::vec2 side(right.x, right.z);
  if (glm::dot(to, to) < 1e-12f || glm::dot(ahead, ahead) < 1e-12f) return 0.0f;
  return std::atan2(glm::dot(to, glm::normalize(side)), glm::dot(to, glm::normalize(ahead)));
}

glm::vec2 edge_point(float bearing_radians, glm::vec2 half) {
  // Round the border by angle like a square, not like a ray through the rectangle: ±45°
  // land on the upper corners and ±90° on the middle of the sides, so something just off
  // the side of the view is marked on that side, not along the top.
  const glm::vec2 dir(std::sin(bearing_radians), std::cos(bearing_radians));
  return dir / std::max(std::abs(dir.x), std::abs(dir.y)) * half;
}

float hurt_fade(float age, float life) {
  if (!(life > 0.0f) || !(age >= 0.0f) || age >= life) return 0.0f;
  const float hold = life / 3.0f;
  return age <= hold ? 1.0f : 1.0f - (age - hold) / (life - hold);
}

bool on_screen(glm::vec3 p, glm::vec2 screen) {
  return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
}

}  // namespace eng::threat
