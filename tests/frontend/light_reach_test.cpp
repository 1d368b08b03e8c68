// Where a point light's reach shows on screen: round the light's sphere when it lies ahead,
// everything when it reaches the eye, nothing when it lies off screen or behind.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/light_reach.h"

namespace {

// The window's view: the eye at the origin looking along +z, 60 degrees high, 1280x720.
const glm::ivec2 kViewport(1280, 720);
glm::mat4 view_projection() { return glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f); }

// The pixel a world point lands on, bottom-left origin.
glm::vec2 pixel_of(glm::vec3 p) {
  const glm::vec4 clip = view_projection() * glm::vec4(p, 1.0f);
  return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kViewport);
}

TEST(LightReach, ASphereAheadCoversItsOwnPixelsAndFewOthers) {
  struct Case {
    const char* what;
    glm::vec3 center;
    float range;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 20}, 3},
      {"to the left, low", {-12, -4, 25}, 6},
      {"far away, small", {5, 2, 300}, 1},
  };
  for (const Case& c : cases) {
    const frontend::PixelRect r = frontend::reach_on_screen(view_projection(), kViewport, c.center, c.range);
    ASSERT_FALSE(r.empty()) << c.what;
    EXPECT_FALSE(r.covers(kViewport)) << c.what;
    // Every point of the sphere's surface (sampled) lies inside the rectangle, and the
    // rectangle is not much bigger than the picture of the sphere.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int a = 0; a < 24; ++a)
      for (int b = 0; b <= 12; ++b) {
        const float yaw = glm::radians(15.0f * static_cast<float>(a)),
                    pitch = glm::radians(-90.0f + 15.0f * static_cast<float>(b));
        const glm::vec3 p = c.center + c.range * glm::vec3(std::cos(pitch) * std::cos(yaw), std::sin(pitch),
                                                           std::cos(pitch) * std::sin(yaw));
        const glm::vec2 px = pixel_of(p);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
        const glm::vec2 low(r.min), high(r.max);
        EXPECT_TRUE(px.x >= low.x && px.x <= high.x && px.y >= low.y && px.y <= high.y)
            << c.what << ": a point of the sphere at pixel " << px.x << ", " << px.y << " is outside";
      }
    EXPECT_LE(r.max.x - r.min.x, 1.5f * (hi.x - lo.x) + 4) << c.what;
    EXPECT_LE(r.max.y - r.min.y, 1.5f * (hi.y - lo.y) + 4) << c.what;
  }
}

TEST(LightReach, ReachingTheEyeCoversAllAndLyingOffScreenOrBehindCoversNothing) {
  struct Case {
    const char* what;
    glm::vec3 center;
    float range;
    bool all;
    bool none;
  };
  const Case cases[] = {
      {"round the eye", {0, 0, 1}, 3, true, false},
      {"beside the eye, crossing its plane", {2, 0, 0}, 2.5f, true, false},
      {"behind the eye", {0, 0, -10}, 3, false, true},
      {"to the right, crossing the eye's plane", {4, 0, 0}, 2.5f, false, false},
      {"far to the right, out of view", {200, 0, 20}, 3, false, true},
      {"high above, out of view", {0, 100, 10}, 3, false, true},
  };
  for (const Case& c : cases) {
    const frontend::PixelRect r = frontend::reach_on_screen(view_projection(), kViewport, c.center, c.range);
    EXPECT_EQ(r.covers(kViewport), c.all) << c.what;
    EXPECT_EQ(r.empty(), c.none) << c.what;
  }
  // A lamp at the player's right shoulder lights the right of the view, out to its edge.
  const frontend::PixelRect right = frontend::reach_on_screen(view_projection(), kViewport, {4, 0, 0}, 2.5f);
  EXPECT_GT(right.min.x, kViewport.x / 2);
  EXPECT_EQ(right.max.x, kViewport.x);
}

}  // namespace
