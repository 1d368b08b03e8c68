// The scene utilities: a see-through graphic lets a press reach the button below it; the
// skinned-mesh refresh writes every skinned mesh back on pause and on resume, and does
// nothing without one; a texture scroller on a material without that texture says so once.
#include <gtest/gtest.h>

#include "game/paint/bug_fix.h"
#include "game/paint/graphic_ignore_raycast.h"
#include "game/paint/paint_module.h"
#include "game/paint/scroll_uv.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"
#include "ui_fixture.h"

namespace {

// Adds rendering and the paint module to the UI fixture's engine, so one test can mix canvas
// widgets with meshes and materials. The classes are registered before any test adds them to an
// object.
class SceneUtilities : public test::UiFixture {
 protected:
  SceneUtilities() {
    eng::register_render_module();
    game::register_paint_module();
    eng::install_render(engine);
  }
};

TEST_F(SceneUtilities, APressGoesThroughAGraphicThatIgnoresRays) {
  eng::Object* c = canvas();
  button("Play", c, {100, 100}, {300, 200});
  // A separate image drawn over the button (not part of it), first catching presses.
  eng::Object* cover = box("Cover", c, {50, 50}, {350, 250});
  // The image has no button of its own, so while it catches the press at a point it shares with
  // Play, the hit test finds no button.
  cover->add<eng::ImageWidget>();
  EXPECT_EQ(ui->hit_test({200, 150}), nullptr) << "the cover takes the press";

  cover->add<game::GraphicIgnoreRaycast>();
  eng::ButtonWidget* hit = ui->hit_test({200, 150});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object().name(), "Play");
  // This point is on the cover but outside the button, so a null here shows that the cover itself
  // no longer counts as a graphic.
  EXPECT_EQ(ui->graphic_at({60, 60}), nullptr) << "and where nothing lies below, nothing is hit";
}

TEST_F(SceneUtilities, TheSkinnedMeshRefreshWritesEveryMeshBackOnPauseAndOnResume) {
  auto shared = eng::make_sphere_mesh();
  shared->set_colors(std::vector<glm::vec4>(shared->vertex_count(), glm::vec4(0.2f, 0.4f, 0.6f, 1)));
  // A copy taken before the pause, since the refresh writes into the shared mesh itself and would
  // leave nothing to compare with.
  const auto before = shared->clone();
  eng::Object* bear = engine.create_object("Bear");
  bear->add<eng::SkinnedMeshRenderer>()->shared_mesh = shared;
  // A second skinned renderer, on a child object and with its own mesh, while Prop's plain
  // renderer must stay out of the count: hence 2 in the log line.
  engine.create_object("Ear", bear)->add<eng::SkinnedMeshRenderer>()->shared_mesh = eng::make_box_mesh();
  engine.create_object("Prop")->add<eng::MeshRenderer>()->mesh = eng::make_box_mesh();
  engine.create_object("Fixes")->add<game::bugFix>();

  const uint64_t revision = shared->revision();
  engine.report_pause(true);
  // Each of the four writes raises the revision by one, so the count proves that the data was set
  // again even though its contents are equal.
  EXPECT_EQ(shared->revision(), revision + 4) << "positions, colours, 32-bit colours, texture coordinates";
  EXPECT_TRUE(shared->same_data(*before)) << "written back unchanged";
  engine.report_pause(false);
  EXPECT_EQ(shared->revision(), revision + 8);
  // The line appears twice, once for the pause and once for the resume.
  EXPECT_EQ(eng::log().count("bugFix: the meshes of 2 skinned renderers sent again"), 2);
}

TEST_F(SceneUtilities, TheSkinnedMeshRefreshDoesNothingWithoutSkinnedMeshes) {
  auto mesh = eng::make_box_mesh();
  engine.create_object("Prop")->add<eng::MeshRenderer>()->mesh = mesh;
  engine.create_object("Fixes")->add<game::bugFix>();
  // Read after the setup, so that only a write made by the pause or the resume could change it.
  const uint64_t revision = mesh->revision();
  engine.report_pause(true);
  engine.report_pause(false);
  EXPECT_EQ(mesh->revision(), revision);
  EXPECT_FALSE(eng::log().contains("bugFix"));
}

TEST_F(SceneUtilities, TheScrollerTakesTheRenderersOwnMaterialAndScrollsTheNamedTexture) {
  eng::Object* banner = engine.create_object("Banner");
  auto* r = banner->add<eng::MeshRenderer>();
  auto shared = std::make_shared<eng::Material>();
  r->set_shared_material(shared);
  auto* scroll = banner->add<game::scrollUv>();
  scroll->uvAnimationRate = {0.5f, -2.0f};
  // Thirty frames of 1/60 s make half a second: 0.5 x 0.5 = 0.25 across and -2 x 0.5 = -1 down.
  // The offset is expected to run on to -1 without wrapping to 0.
  for (int i = 0; i < 30; ++i) engine.step_frame(1.0f / 60);
  EXPECT_EQ(scroll->mat, r->drawn_material()) << "its own instance";
  EXPECT_NE(scroll->mat, shared);
  EXPECT_NEAR(r->drawn_material()->texture_offset("_MainTex").x, 0.25f, 1e-5f);
  EXPECT_NEAR(r->drawn_material()->texture_offset("_MainTex").y, -1.0f, 1e-5f);
  EXPECT_EQ(shared->texture_offset("_MainTex"), glm::vec2(0.0f)) << "the shared material stays";

  // Renamed while already scrolling, so the missing texture has to be noticed during a later
  // frame; ten frames with the wrong name must still give a single warning.
  scroll->textureName = "_DetailTex";
  for (int i = 0; i < 10; ++i) engine.step_frame(1.0f / 60);
  EXPECT_EQ(warnings_containing("no texture \"_DetailTex\" to scroll"), 1) << "said once";
}

}  // namespace
