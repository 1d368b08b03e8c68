// Cameras: screen mapping, rays through pixels, the frustum, render targets, and which
// renderers some camera can see.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace {

using eng::Camera;

// Adds a camera factory to the render fixture. Tests that set nothing else rely on a 1280 by 720
// window, a 60 degree vertical field of view, and near and far planes at 0.3 and 1000.
class Cameras : public test::RenderTest {
 protected:
  // The position goes in before look_at, because the direction to the target depends on where the
  // object stands. A second call adds another camera beside the first.
  Camera* camera_at(glm::vec3 position, glm::vec3 looking_at) {
    eng::Object* o = engine.create_object("Main Camera");
    o->transform().set_position(position);
    o->transform().look_at(looking_at);
    return o->add<Camera>();
  }
};

void expect_near(glm::vec3 got, glm::vec3 want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST_F(Cameras, WorldPointsMapToPixelsFromTheBottomLeft) {
  Camera* cam = camera_at({0, 0, 0}, {0, 0, 1});
  // tan(30 degrees) is 0.577, so at depth 10 the half height is 5.77 units and, at 16:9, the half
  // width is 10.26.
  const float half_h = 10.0f * std::tan(glm::radians(30.0f));  // 60 degrees vertical, at depth 10
  const float half_w = half_h * 1280.0f / 720.0f;
  struct Case {
    const char* what;
    glm::vec3 world;
    glm::vec3 screen;
  };
  // Screen z is the depth along the view direction, not a 0..1 value. In the last row the half
  // height at depth 20 is 11.55, so a point 5.77 up lies half way between the centre and the top:
  // 360 + 180 = 540.
  const Case cases[] = {
      {"frustum centre", {0, 0, 10}, {640, 360, 10}},
      {"right edge", {half_w, 0, 10}, {1280, 360, 10}},
      {"left edge", {-half_w, 0, 10}, {0, 360, 10}},
      {"top edge", {0, half_h, 10}, {640, 720, 10}},
      {"bottom-left corner", {-half_w, -half_h, 10}, {0, 0, 10}},
      {"further away, half way up", {0, half_h, 20}, {640, 540, 20}},
  };
  for (const Case& c : cases) expect_near(cam->world_to_screen(c.world), c.screen, 1e-2f, c.what);
  EXPECT_LT(cam->world_to_screen({0, 0, -5}).z, 0) << "a point behind has a negative depth";
}

TEST_F(Cameras, TheFrustumCentreIsTheScreenCentreWhereverTheCameraLooks) {
  Camera* cam = camera_at({3, 2, -4}, {-5, 6, 8});
  cam->set_screen_size(800, 600);
  const glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.5f;
  expect_near(cam->world_to_screen(ahead), {400, 300, 7.5f}, 1e-3f, "centre");
  EXPECT_TRUE(cam->frustum().contains(ahead));
}

TEST_F(Cameras, ARayThroughAPixelComesBackToThatPixel) {
  Camera* cam = camera_at({1, 2, 3}, {4, 0, 9});
  cam->set_field_of_view(45);
  const glm::vec2 pixels[] = {{640, 360}, {10, 700}, {1200, 35}, {0, 0}};
  for (const glm::vec2& px : pixels) {
    const eng::CameraRay ray = cam->screen_point_to_ray(px);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(cam->world_to_screen(ray.origin).z, cam->near_plane(), 1e-3f) << "starts on the near plane";
    // at(25) steps 25 units along the unit direction. Points along the ray project to the pixel it
    // was made from, so the distance itself does not matter.
    const glm::vec3 back = cam->world_to_screen(ray.at(25.0f));
    EXPECT_NEAR(back.x, px.x, 0.05f);
    EXPECT_NEAR(back.y, px.y, 0.05f);
  }
}

TEST_F(Cameras, ScreenSizeComesFromTheTargetTheCameraOrTheWindow) {
  Camera* cam = camera_at({0, 0, 0}, {0, 0, 1});
  // The sources are set from weakest to strongest and none is cleared, so each new size proves
  // that it overrides the ones before: the render world's size, the camera's own size, the target
  // texture.
  EXPECT_EQ(cam->screen_size(), glm::ivec2(1280, 720));
  engine.require<eng::RenderWorld>().set_screen_size(1920, 1080);
  EXPECT_EQ(cam->screen_size(), glm::ivec2(1920, 1080));
  cam->set_screen_size(640, 480);
  EXPECT_EQ(cam->screen_size(), glm::ivec2(640, 480));

  const eng::FieldInfo* target = cam->class_info().field("target_texture");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->write(*cam, "render_target:256:64", nullptr), "");
  ASSERT_TRUE(cam->target_texture());
  EXPECT_EQ(cam->screen_size(), glm::ivec2(256, 64));
  expect_near(cam->world_to_screen({0, 0, 5}), {128, 32, 5}, 1e-3f, "centre of the target");

  eng::log().clear();
  cam->set_target_texture(std::make_shared<eng::Texture>(8, 8));
  EXPECT_TRUE(cam->target_texture()->is_render_target()) << "a plain texture is refused";
  EXPECT_TRUE(eng::log().contains("plain 2D texture"));

  struct Bad {
    void (*apply)(Camera&);
    const char* warns;
  };
  // The bad near and far planes are refused, so 0.3 and 1000 remain, while the field of view is
  // clamped, so 200 becomes 179.
  const Bad bad[] = {{[](Camera& c) { c.set_screen_size(-5, 10); }, "camera screen size"},
                     {[](Camera& c) { c.set_near_plane(0); }, "near plane"},
                     {[](Camera& c) { c.set_far_plane(-1); }, "far plane"},
                     {[](Camera& c) { c.set_field_of_view(200); }, "field of view"}};
  for (const Bad& b : bad) {
    eng::log().clear();
    b.apply(*cam);
    EXPECT_TRUE(eng::log().contains(b.warns)) << b.warns;
  }
  EXPECT_EQ(cam->near_plane(), 0.3f);
  EXPECT_EQ(cam->far_plane(), 1000.0f);
  EXPECT_EQ(cam->field_of_view(), 179.0f) << "clamped";
}

class Visibility : public Cameras {
 protected:
  // The default box is one unit wide, so it reaches 0.5 from its position on each axis. The edge
  // cases below depend on that size.
  eng::MeshRenderer* box_at(glm::vec3 position) {
    eng::Object* o = engine.create_object("civilianRenderer");
    o->transform().set_position(position);
    auto* r = o->add<eng::MeshRenderer>();
    r->mesh = eng::make_box_mesh();
    return r;
  }
};

TEST_F(Visibility, InFrontBehindAndOutsideTheFrustum) {
  camera_at({0, 0, 0}, {0, 0, 1});
  const float half_w = 10.0f * std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f;
  struct Case {
    const char* what;
    glm::vec3 position;
    bool visible;
  };
  // At the right edge, half_w + 0.4 puts the box's left face 0.1 inside the view and the box
  // counts as visible, while half_w + 2 leaves it 1.5 outside. At z 1001 the nearest face is at
  // 1000.5, past the far plane at 1000; at z 999.8 it is at 999.3.
  const Case cases[] = {
      {"in front", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"beside the camera", {3, 0, 0}, false},
      {"off to the right", {half_w + 2, 0, 10}, false},
      {"straddling the right edge", {half_w + 0.4f, 0, 10}, true},
      {"above the top", {0, 20, 10}, false},
      {"beyond the far plane", {0, 0, 1001}, false},
      {"just inside the far plane", {0, 0, 999.8f}, true},
      {"30 units ahead, level with the camera", {0, 0, 30}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(box_at(c.position)->visible_to_some_camera(), c.visible) << c.what;
}

TEST_F(Visibility, OnlyLiveRenderersWithAMeshAndLiveCamerasCount) {
  Camera* front = camera_at({0, 0, 0}, {0, 0, 1});
  eng::MeshRenderer* r = box_at({0, 0, 10});
  ASSERT_TRUE(r->visible_to_some_camera());

  r->set_enabled(false);
  EXPECT_FALSE(r->visible_to_some_camera()) << "disabled renderer";
  r->set_enabled(true);
  r->object().set_active(false);
  EXPECT_FALSE(r->visible_to_some_camera()) << "inactive object";
  r->object().set_active(true);
  auto mesh = r->mesh;
  r->mesh = nullptr;
  EXPECT_FALSE(r->visible_to_some_camera()) << "nothing to draw";
  r->mesh = mesh;

  front->set_enabled(false);
  EXPECT_FALSE(r->visible_to_some_camera()) << "the only camera is off";
  // It looks back along -z from z 20, so the box at z 10 is in front of it while the first camera
  // stays off.
  Camera* back = camera_at({0, 0, 20}, {0, 0, 0});
  EXPECT_TRUE(r->visible_to_some_camera()) << "another camera sees it";
  engine.remove(&back->object());
  engine.step_frame(1.0f / 60);
  EXPECT_FALSE(r->visible_to_some_camera()) << "a removed camera leaves the render world";
  // The one left is the disabled front camera: switching a camera off does not take it out of the
  // list, so the visibility check has to allow for that.
  EXPECT_EQ(engine.require<eng::RenderWorld>().cameras().size(), 1u);
}

TEST_F(Visibility, WorldBoundsFollowTheTransform) {
  eng::MeshRenderer* r = box_at({5, 0, 0});
  // Scale turns the unit box into 2 by 4 by 2. The turn about y leaves the height at -2..2 and
  // widens x and z to sqrt(2), about 1.414, either side of the centre.
  r->object().transform().set_local_scale({2, 4, 2});
  r->object().transform().set_local_euler_degrees({0, 45, 0});
  const eng::BoundingBox b = r->world_bounds();
  const float half_diagonal = std::sqrt(2.0f);  // a 2-wide square turned 45 degrees
  expect_near(b.min, {5 - half_diagonal, -2, -half_diagonal}, 1e-4f, "min");
  expect_near(b.max, {5 + half_diagonal, 2, half_diagonal}, 1e-4f, "max");

  camera_at({0, 0, -10}, {0, 0, 0});
  // The camera at z -10 looks along +z, so z -12 is behind it. Bounds kept from before the move
  // would still lie in view and fail the check.
  r->object().transform().set_position({0, 0, -12});
  EXPECT_FALSE(r->visible_to_some_camera()) << "moved behind the camera";
}

TEST_F(Visibility, TemplatesAreNotPartOfTheRenderWorld) {
  eng::Object* t = engine.create_template("Enemy");
  t->add<eng::MeshRenderer>()->mesh = eng::make_box_mesh();
  t->add<Camera>();
  const auto* world = engine.service<eng::RenderWorld>();
  EXPECT_TRUE(world->renderers().empty());
  EXPECT_TRUE(world->cameras().empty());
  // The copy registers its renderer and its camera while the template stays out, hence one of each
  // and not two.
  engine.copy(*t);
  EXPECT_EQ(world->renderers().size(), 1u) << "a copy joins";
  EXPECT_EQ(world->cameras().size(), 1u);
}

}  // namespace
