#pragma once
// How a sound is heard from where the listener stands: its loudness fades linearly with
// distance to nothing at the source's range, and it is placed between the two ears by the
// equal-power law, so a sound swept from left to right keeps the same loudness on the way.

#include <glm/glm.hpp>

namespace eng {

// Where the sound is heard from: the listener's position and the direction of its right ear.
struct Listener {
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// The gain of each ear. left² + right² is the power heard.
struct StereoGain {
  float left = 0;
  float right = 0;
};

// 1 next to the listener, falling linearly to 0 at `max_distance` and beyond. A range of 0 or
// less is heard nowhere.
float distance_fade(float distance, float max_distance);

// -1 fully left, 0 ahead, behind, above or on the listener, +1 fully right: the cosine between
// the listener's right and the direction to the source.
float pan_toward(const Listener& listener, glm::vec3 source);

// Equal-power gains for `pan` (-1..1, clamped): cos and sin of (pan + 1) × π/4, so the centre is
// √½ in each ear and left² + right² is 1 everywhere.
StereoGain equal_power(float pan);

// The ears' gains for a source at `source` heard up to `max_distance`: the fade times the pan.
StereoGain heard_from(const Listener& listener, glm::vec3 source, float max_distance);

}  // namespace eng
