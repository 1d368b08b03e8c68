#pragma once
// The geometry and timing of the HUD's threat markers (ThreatMarkers): where on the screen's
// edge a marker for something in the world sits, and how a damage-direction marker fades.
// Bearings are radians around the player's view: 0 straight ahead (the top edge), positive to
// the right (clockwise on the screen), ±pi behind (the bottom edge).

#include <glm/glm.hpp>

namespace eng::threat {

// The bearing of `source` from `eye` for a view along `forward` with `right` pointing to its
// right; only the horizontal parts count (a shooter above or below reads by where he stands).
// 0 when the source is straight above or below the eye, or the view has no horizontal part.
float bearing(glm::vec3 eye, glm::vec3 forward, glm::vec3 right, glm::vec3 source);

// The point on the border of a rectangle centred on the origin with half extents `half`
// (x right, y up) for `bearing_radians`, going round it as round a square: 0 the middle of
// the top, ±pi/4 the upper corners, ±pi/2 the middle of the sides, pi the middle of the
// bottom, evenly along each half side between.
glm::vec2 edge_point(float bearing_radians, glm::vec2 half);

// The opacity, 0..1, of a damage-direction marker `age` seconds after the blow: full for the
// first third of `life`, then falling linearly to 0 at `life`; 0 before the blow (a negative
// age) and after it.
float hurt_fade(float age, float life);

// Whether a point in screen pixels from Camera::world_to_screen (z its depth in front of the
// camera) lies inside a screen of `screen` pixels, in front of the camera.
bool on_screen(glm::vec3 screen_point, glm::vec2 screen);

}  // namespace eng::threat
