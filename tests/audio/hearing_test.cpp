// Where a sound is heard from: the equal-power panning law, the side a source is on for a
// listener turned any way, and the fade with distance.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/hearing.h"

namespace {

using eng::equal_power;
using eng::Listener;

// The cosine and sine of 45 degrees, so it serves both as each ear's gain in the middle (½ + ½ of
// the power) and as the pan of a source 45 degrees to one side.
constexpr float kHalf = 0.70710678f;  // √½

TEST(Hearing, EqualPowerGainsForEachPan) {
  struct Case {
    float pan;
    float left, right;
  };
  // The gains follow the cosine and sine of (pan + 1) · 45 degrees. A pan of -0.5 gives 22.5
  // degrees: cos 0.92388 for the left ear, sin 0.38268 for the right.
  const Case cases[] = {
      {-1.0f, 1.0f, 0.0f},
      {-0.5f, 0.92387953f, 0.38268343f},
      {0.0f, kHalf, kHalf},
      {0.5f, 0.38268343f, 0.92387953f},
      {1.0f, 0.0f, 1.0f},
      // Beyond the ends stays at the ends; nonsense is heard in the middle.
      {-3.0f, 1.0f, 0.0f},
      {7.0f, 0.0f, 1.0f},
      {NAN, kHalf, kHalf},
  };
  for (const Case& c : cases) {
    const eng::StereoGain g = equal_power(c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-6) << "pan " << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-6) << "pan " << c.pan;
    // EXPECT_NEAR would let a tiny negative gain through, such as the -4e-8 that a float cosine of
    // a right angle can give, so the sign is checked by itself.
    EXPECT_GE(g.left, 0.0f) << "pan " << c.pan << ": an ear is silent, never inverted";
    EXPECT_GE(g.right, 0.0f) << "pan " << c.pan;
  }
}

TEST(Hearing, TheSweepKeepsItsPowerAndMovesOneWay) {
  // Lower than any gain, so that the first step, where the right ear is silent, still passes the
  // strict comparison below.
  float last_right = -1.0f;
  for (int i = 0; i <= 40; ++i) {
    // Worked out from the index, not summed step by step, so rounding does not pile up over the 41
    // pans from -1 to 1.
    const float pan = -1.0f + 0.05f * static_cast<float>(i);
    const eng::StereoGain g = equal_power(pan);
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 1.0f, 1e-5) << "pan " << pan;
    EXPECT_GT(g.right, last_right) << "pan " << pan;
    last_right = g.right;
  }
}

TEST(Hearing, TheSideFollowsTheListenersRightEar) {
  // A listener facing +z has its right ear at +x; turned half round, the right ear is at -x.
  const glm::vec3 at(2, 1, 3);
  const Listener facing_z{at, {1, 0, 0}};
  const Listener turned{at, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0)};
  const Listener long_ear{at, {0, 0, 5}};  // any length of the ear's direction
  struct Case {
    const char* what;
    // The last case binds this to a temporary; brace initialisation keeps that temporary alive as
    // long as the array.
    const Listener& listener;
    glm::vec3 source;
    float pan;
  };
  const Case cases[] = {
      {"to the right", facing_z, at + glm::vec3(4, 0, 0), 1.0f},
      {"to the left", facing_z, at + glm::vec3(-4, 0, 0), -1.0f},
      {"ahead", facing_z, at + glm::vec3(0, 0, 9), 0.0f},
      {"behind", facing_z, at + glm::vec3(0, 0, -9), 0.0f},
      {"above", facing_z, at + glm::vec3(0, 6, 0), 0.0f},
      {"ahead and right, 45 degrees", facing_z, at + glm::vec3(3, 0, 3), kHalf},
      {"right for a turned listener is left", turned, at + glm::vec3(4, 0, 0), -1.0f},
      {"ear along +z", long_ear, at + glm::vec3(0, 0, 2), 1.0f},
      {"on the listener", facing_z, at, 0.0f},
      {"an ear without a direction", Listener{at, {0, 0, 0}}, at + glm::vec3(4, 0, 0), 0.0f},
  };
  // The expected pan is the dot product of the unit direction to the source and the unit ear
  // direction. For (3, 0, 3) that is 3/√18 = 0.7071; ahead, behind and above have no part along
  // the ear and give 0.
  for (const Case& c : cases) EXPECT_NEAR(eng::pan_toward(c.listener, c.source), c.pan, 1e-5) << c.what;
}

TEST(Hearing, LoudnessFadesLinearlyToTheRange) {
  struct Case {
    float distance, range, fade;
  };
  // The fade is 1 - distance/range, held at 0 beyond the range: 5 of 20 gives 0.75. A range of
  // zero or less is silent instead of dividing by it.
  const Case cases[] = {{0, 20, 1},  {5, 20, 0.75f}, {10, 20, 0.5f}, {20, 20, 0},
                        {35, 20, 0}, {3, 0, 0},      {3, -4, 0},     {INFINITY, 20, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(eng::distance_fade(c.distance, c.range), c.fade) << c.distance << " of " << c.range;
}

TEST(Hearing, ASourceIsHeardByItsFadeOnItsSide) {
  const Listener listener{{0, 0, 0}, {1, 0, 0}};
  // Five units of twenty leave a fade of 0.75, which multiplies the full-left gains (1, 0).
  const eng::StereoGain left_near = eng::heard_from(listener, {-5, 0, 0}, 20);
  EXPECT_NEAR(left_near.left, 0.75f, 1e-6);
  EXPECT_NEAR(left_near.right, 0.0f, 1e-6);
  const eng::StereoGain ahead = eng::heard_from(listener, {0, 0, 10}, 20);
  EXPECT_NEAR(ahead.left, 0.5f * kHalf, 1e-6);
  EXPECT_NEAR(ahead.right, 0.5f * kHalf, 1e-6);
  const eng::StereoGain far = eng::heard_from(listener, {30, 0, 0}, 20);
  // Beyond the range the silence is exact, so no tolerance is given.
  EXPECT_EQ(far.left + far.right, 0.0f);
}

}  // namespace
