// Fill amounts: the drawn part of an image covers exactly the filled share of its rectangle,
// on the right side of it, with texture coordinates that cut the picture rather than squeeze it.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/fill_geometry.h"

namespace {

using eng::FillMethod;
using frontend::fill_triangles;

float area(const std::vector<frontend::FillVertex>& v) {
  float a = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
    a += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
  }
  return a;
}

const eng::UiRect kRect{{100, 50}, {300, 150}};  // 200 x 100 pixels

TEST(FillGeometryTest, TheFilledShareOfTheAreaIsDrawn) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical})
    for (float f : {0.1f, 0.25f, 0.3f, 0.5f, 0.9f, 1.0f}) {
      const auto v = fill_triangles(kRect, m, f);
      ASSERT_EQ(v.size() % 3, 0u);
      EXPECT_NEAR(area(v), 200.0f * 100.0f * f, 1.0f) << "method " << static_cast<int>(m) << " amount " << f;
    }
  // A radial fill sweeps an angle: at every eighth of a turn (the corners and edge middles)
  // that is the same share of the area.
  for (float f : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f})
    EXPECT_NEAR(area(fill_triangles(kRect, FillMethod::Radial, f)), 20000.0f * f, 1.0f) << "radial " << f;
  EXPECT_NEAR(area(fill_triangles(kRect, FillMethod::None, 0.3f)), 20000.0f, 1.0f) << "no method: always whole";
  EXPECT_TRUE(fill_triangles(kRect, FillMethod::Horizontal, 0.0f).empty());
  EXPECT_TRUE(fill_triangles(kRect, FillMethod::None, 0.0f).empty());
}

TEST(FillGeometryTest, ARadialFillEndsAtItsAngle) {
  // A tenth of a turn is 36 degrees clockwise from straight up, measured in the rectangle's
  // own proportions (its texture coordinates).
  const auto v = fill_triangles(kRect, FillMethod::Radial, 0.1f);
  ASSERT_EQ(v.size(), 3u);
  const glm::vec2 edge = v[2].uv * 2.0f - 1.0f;
  EXPECT_NEAR(std::atan2(edge.x, edge.y), 36.0 * 3.14159265358979 / 180.0, 1e-4);
  EXPECT_NEAR(edge.y, 1.0f, 1e-5) << "on the upper edge";
}

TEST(FillGeometryTest, TextureCoordinatesFollowThePositions) {
  for (FillMethod m : {FillMethod::None, FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial})
    for (const auto& v : fill_triangles(kRect, m, 0.4f)) {
      const glm::vec2 expected = (v.position - kRect.min) / kRect.size();
      EXPECT_NEAR(v.uv.x, expected.x, 1e-5);
      EXPECT_NEAR(v.uv.y, expected.y, 1e-5);
    }
}

TEST(FillGeometryTest, EachMethodStartsFromItsEdge) {
  for (const auto& v : fill_triangles(kRect, FillMethod::Horizontal, 0.25f)) EXPECT_LE(v.position.x, 150.0f + 1e-3);
  for (const auto& v : fill_triangles(kRect, FillMethod::Vertical, 0.25f)) EXPECT_LE(v.position.y, 75.0f + 1e-3);
  // A quarter turn clockwise from the top is the upper-right quarter.
  for (const auto& v : fill_triangles(kRect, FillMethod::Radial, 0.25f)) {
    EXPECT_GE(v.position.x, 200.0f - 1e-3);
    EXPECT_GE(v.position.y, 100.0f - 1e-3);
  }
  // Three quarters leave the upper-left quarter empty: no triangle reaches into it.
  for (const auto& v : fill_triangles(kRect, FillMethod::Radial, 0.75f))
    EXPECT_FALSE(v.position.x < 200.0f - 1e-3 && v.position.y > 100.0f + 1e-3);
}

}  // namespace
