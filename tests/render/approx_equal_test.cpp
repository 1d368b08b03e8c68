// The approximate vector equality rule.
#include <gtest/gtest.h>

#include "platform/render/approx_equal.h"

namespace {

TEST(ApproxEqual, DifferencesBelowOneHundredThousandthAreEqual) {
  struct Case {
    glm::vec3 a, b;
    bool equal;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},
      {{0, 0, 0}, {9e-6f, 0, 0}, true},           // 9e-6 apart
      {{0, 0, 0}, {1.1e-5f, 0, 0}, false},        // 1.1e-5 apart
      {{0, 0, 0}, {5e-6f, 5e-6f, 5e-6f}, true},   // squared 7.5e-11
      {{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},  // squared 1.08e-10: each axis is close, the sum is not
      {{5, 5, 5}, {5, 5, 5.00002f}, false},
      {{-1, 0, 0}, {1, 0, 0}, false},
      {{1e6f, 0, 0}, {1e6f + 0.0625f, 0, 0}, false},  // float spacing far out is above the threshold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::approx_equal(c.a, c.b), c.equal)
        << c.a.x << "," << c.a.y << "," << c.a.z << " vs " << c.b.x << "," << c.b.y << "," << c.b.z;
    EXPECT_EQ(eng::approx_equal(c.b, c.a), c.equal) << "symmetric";
  }
}

}  // namespace
