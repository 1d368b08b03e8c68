#pragma once
// Colours as the renderer stores them: 8-bit RGBA (texture pixels, 32-bit vertex colours) and
// the float RGBA in 0..1 that fields and materials use, with the conversions between them.

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace eng {

// One pixel or one 32-bit vertex colour: red, green, blue, alpha, each 0..255.
using Rgba8 = glm::u8vec4;
static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA8");

// Each channel clamped to 0..1 and rounded to the nearest step of 1/255.
inline Rgba8 to_rgba8(glm::vec4 color) {
  Rgba8 out;
  for (int i = 0; i < 4; ++i) {
    const float c = std::isnan(color[i]) ? 0.0f : glm::clamp(color[i], 0.0f, 1.0f);
    out[i] = static_cast<uint8_t>(std::lround(c * 255.0f));
  }
  return out;
}

// Each channel divided by 255; to_rgba8(to_color(c)) == c for every c.
inline glm::vec4 to_color(Rgba8 c) { return glm::vec4(c) / 255.0f; }

}  // namespace eng
