// The choice of a mesh's version by its span on screen: the full mesh when large, coarser ones
// as it gets smaller, never a version the mesh does not have.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/mesh_detail.h"
#include "platform/render/mesh_shapes.h"

namespace {

TEST(MeshDetail, TheSpanOnScreenShrinksWithDistance) {
  const float focal = 1.0f / std::tan(0.5f * 60.0f * 3.14159265f / 180.0f);  // 60 degrees high
  // A unit diagonal 10 units away in a 720-pixel view: 1 * 1.732 * 360 / 10 pixels.
  EXPECT_NEAR(frontend::screen_span(1.0f, 10.0f, focal, 720), 62.35f, 0.01f);
  EXPECT_NEAR(frontend::screen_span(1.0f, 20.0f, focal, 720), 31.18f, 0.01f);
  EXPECT_NEAR(frontend::screen_span(1.0f, 10.0f, focal, 360), 31.18f, 0.01f) << "a lower resolution";
  EXPECT_TRUE(std::isinf(frontend::screen_span(1.0f, 0.0f, focal, 720))) << "at the eye";
  EXPECT_TRUE(std::isinf(frontend::screen_span(1.0f, std::nanf(""), focal, 720)));
}

TEST(MeshDetail, SmallerSpansTakeCoarserVersionsAsFarAsThereAreAny) {
  const float first = frontend::kCoarseBelowPixels[0], second = frontend::kCoarseBelowPixels[1];
  ASSERT_GT(first, second);
  struct Case {
    float span;
    size_t coarser;
    size_t level;
  };
  const Case cases[] = {
      {1000.0f, 2, 0}, {first, 2, 0},         {first - 0.1f, 2, 1}, {second, 2, 1},  {second - 0.1f, 2, 2},
      {0.0f, 2, 2},    {second - 0.1f, 1, 1}, {0.0f, 0, 0},         {1000.0f, 0, 0}, {INFINITY, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::detail_level(c.span, c.coarser), c.level) << c.span << " pixels, " << c.coarser << " coarser";

  const std::shared_ptr<eng::Mesh> sphere = eng::make_named_mesh("sphere");
  EXPECT_EQ(frontend::mesh_for_span(sphere, 1000.0f), sphere);
  EXPECT_EQ(frontend::mesh_for_span(sphere, first - 1.0f), sphere->coarser()[0]);
  EXPECT_EQ(frontend::mesh_for_span(sphere, 1.0f), sphere->coarser()[1]);
  const std::shared_ptr<eng::Mesh> box = eng::make_named_mesh("box");
  EXPECT_EQ(frontend::mesh_for_span(box, 1.0f), box) << "a box has no coarser version";
}

}  // namespace
