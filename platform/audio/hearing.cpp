#include "platform/audio/hearing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

float distance_fade(float distance, float max_distance) {
  if (!(max_distance > 0.0f) || !std::isfinite(distance)) return 0.0f;
  return std::clamp(1.0f - distance / max_distance, 0.0f, 1.0f);
}

float pan_toward(const Listener& listener, glm::vec3 source) {
  const glm::vec3 to = source - listener.position;
  const float distance = glm::length(to);
  const float ear = glm::length(listener.right);
  // Too close to tell a side (or an ear without a direction): heard in the middle.
  if (!(distance > 1e-4f) || !(ear > 1e-6f)) return 0.0f;
  return std::clamp(glm::dot(to, listener.right) / (distance * ear), -1.0f, 1.0f);
}

StereoGain equal_power(float pan) {
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  const float angle = (p + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  // At the ends the other ear's cosine is a hair below zero: it is silent, not inverted.
  return {std::max(std::cos(angle), 0.0f), std::max(std::sin(angle), 0.0f)};
}

StereoGain heard_from(const Listener& listener, glm::vec3 source, float max_distance) {
  const float fade = distance_fade(glm::length(source - listener.position), max_distance);
  const StereoGain g = equal_power(pan_toward(listener, source));
  return {g.left * fade, g.right * fade};
}

}  // namespace eng
