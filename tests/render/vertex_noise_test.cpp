// A ground's texture worked into vertex colours: the colours of the noise, and the copy of the
// mesh the renderer draws.
#include "platform/render/vertex_noise.h"

#include <set>

#include "platform/engine/object.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace {

// No channel of kDark is above the same channel of kLight, which lets the test use them directly
// as lower and upper bounds. Both alphas are 1, so alpha has to stay 1.
const glm::vec4 kDark(0.2f, 0.4f, 0.1f, 1.0f), kLight(0.3f, 0.6f, 0.2f, 1.0f);

TEST(VertexNoiseColors, StayBetweenTheTwoColoursVaryAndFollowTheSeed) {
  const std::shared_ptr<eng::Mesh> grid = eng::make_plane_mesh(1.0f, 48);
  const auto a = eng::vertex_noise_colors(grid->uv(), kDark, kLight, {48, 48}, 7);
  ASSERT_EQ(a.size(), grid->vertex_count());
  std::set<float> greens;
  for (const glm::vec4& c : a) {
    // The small margin allows for float rounding when two colours are mixed.
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(c[k], kDark[k] - 1e-6f);
      EXPECT_LE(c[k], kLight[k] + 1e-6f);
    }
    greens.insert(c.g);
  }
  EXPECT_GT(greens.size(), a.size() / 2) << "neighbouring vertices differ: the ground is not one flat colour";
  EXPECT_EQ(a, eng::vertex_noise_colors(grid->uv(), kDark, kLight, {48, 48}, 7)) << "the same on every run";
  EXPECT_NE(a, eng::vertex_noise_colors(grid->uv(), kDark, kLight, {48, 48}, 8)) << "another seed, another ground";
  // One texture coordinate gives one colour, wherever it comes in the list.
  const std::vector<glm::vec2> twice = {{0.3f, 0.7f}, {0.9f, 0.1f}, {0.3f, 0.7f}};
  // The first and third coordinates are equal with another between them, so a colour that depended
  // on the index would differ.
  const auto t = eng::vertex_noise_colors(twice, kDark, kLight, {48, 48}, 7);
  EXPECT_EQ(t[0], t[2]);
}

class VertexNoiseOnObject : public test::RenderTest {};

TEST_F(VertexNoiseOnObject, ColoursACopyOfTheMeshAndLeavesTheSharedOneAlone) {
  // As a scene builds it: the fields written before the object first becomes active.
  eng::Object* ground = engine.create_object("GroundLook");
  ground->set_active(false);
  auto* r = ground->add<eng::MeshRenderer>();
  // The test keeps its own pointer to the original mesh, because r->mesh is expected to point
  // elsewhere after the frame step.
  const std::shared_ptr<eng::Mesh> shared = eng::make_named_mesh("grid");
  r->mesh = shared;
  auto* noise = ground->add<eng::VertexNoise>();
  noise->dark = kDark;
  noise->light = kLight;
  ground->set_active(true);
  engine.step_frame(1.0f / 30.0f);
  ASSERT_NE(r->mesh, shared) << "the renderer draws its own copy";
  EXPECT_TRUE(shared->colors().empty()) << "the shared grid, which other renderers may draw, keeps no colours";
  // The expected colours use the cells and seed held by the component, which the test leaves at
  // their defaults, so changing those defaults does not break this check.
  EXPECT_EQ(r->mesh->colors(), eng::vertex_noise_colors(shared->uv(), kDark, kLight, noise->cells, noise->seed));
  EXPECT_EQ(r->mesh->positions(), shared->positions());
}

TEST_F(VertexNoiseOnObject, WithoutAMeshToColourItSaysSo) {
  eng::Object* bare = engine.create_object("Bare");
  // The object has no MeshRenderer, so the component has nothing to colour. The frame must still
  // complete and leave a warning in the log.
  bare->add<eng::VertexNoise>();
  engine.step_frame(1.0f / 30.0f);
  bool warned = false;
  for (const auto& line : eng::log().lines())
    warned = warned || line.text.find("no mesh renderer") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
