// The window with a real OpenGL context: clicks reach buttons through the UI's hit-testing
// unless an advert is in the way, and what the scene holds is what the picture shows - front
// faces drawn and back faces culled, the light, re-uploaded textures, UI colours and text.
// Needs a display server or SDL's offscreen driver; exits with 77 (skipped) without one.
// With --gles every case runs on an OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "frontend/front_end.h"
#include "platform/ad_services/ad_services_module.h"
#include "platform/ad_services/simulated_ads.h"
#include "platform/engine/assets.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/png_image.h"
#include "platform/render/render_module.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/view_resolution.h"
#include "platform/render/world_text.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "ui_fixture.h"

namespace {

frontend::FrontEnd* g_window = nullptr;

using Calls = std::vector<std::string>;

class Window : public test::UiFixture {
 protected:
  void SetUp() override {
    eng::register_render_module();
    eng::install_render(engine);
    eng::install_ad_services(engine);
    g_window->attach(engine);
    ads = engine.service<eng::SimulatedAds>();
    pump();
  }
  void pump() { g_window->pump(engine); }
  void frame() {
    pump();
    engine.step_frame(1.0f / 60);
  }
  // A click at screen pixel (x, y) from the lower-left, sent as the window's own events.
  void click(float x, float y) {
    const frontend::PointerSpace& s = g_window->pointer_space();
    const glm::vec2 k = glm::vec2(s.window_points) / glm::vec2(s.pixels);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(x * k.x);
      e.button.y = static_cast<int>((static_cast<float>(s.pixels.y) - y) * k.y);
      SDL_PushEvent(&e);
      frame();
    }
  }
  // The window as a picture; pixel (x, y) counted from the lower-left.
  eng::DecodedImage picture() {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pb_window_test_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    EXPECT_TRUE(g_window->take_picture(engine, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    eng::DecodedImage image;
    EXPECT_TRUE(eng::decode_png(bytes, image, error)) << error;
    return image;
  }
  static eng::Rgba8 at(const eng::DecodedImage& img, int x, int y) {
    return img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
  }
  eng::MeshRenderer* box_at(glm::vec3 position, glm::vec3 size, glm::vec4 color) {
    eng::Object* o = engine.create_object("Box");
    o->transform().set_local_position(position);
    auto* r = o->add<eng::MeshRenderer>();
    r->mesh = eng::make_box_mesh(size);
    r->set_color(color);
    return r;
  }
  // Where a point of the world shows in the window's view, in pixels from the lower-left.
  glm::ivec2 on_screen(glm::vec3 p) {
    const glm::ivec2 size = g_window->pointer_space().pixels;
    const frontend::SceneView v = frontend::window_view(engine.require<eng::RenderWorld>(), size);
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
    return glm::ivec2((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size));
  }
  eng::SimulatedAds* ads = nullptr;
};

TEST_F(Window, AClickInTheWindowPressesTheButtonUnderIt) {
  button("Play", canvas(), {500, 300}, {780, 400});
  click(640, 350);
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Play"}));
  click(640, 450);
  EXPECT_EQ(handler->calls.size(), 1u);
}

TEST_F(Window, ABannerOverAButtonTakesTheClick) {
  button("Menu", canvas(), {0, 600}, {640, 720});
  auto banner = ads->create_banner("left", 320, 50, eng::BannerCorner::TopLeft);
  ads->load(banner);
  ads->show(banner);
  frame();
  frame();
  click(100, 700);  // on the banner
  EXPECT_TRUE(handler->calls.empty());
  click(500, 700);  // beside it, on the same button
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Menu"}));
}

// A click into the look pad's half of the view takes the pointer for looking: the click itself
// fires nothing, in its frame or after.
TEST_F(Window, AClickIntoTheLookPadTakesThePointerAndFiresNothing) {
  if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) GTEST_SKIP() << "this display has no relative mouse mode";
  SDL_SetRelativeMouseMode(SDL_FALSE);
  eng::register_touch_kit_module();
  eng::install_touch_kit(engine);
  auto* controls = engine.service<eng::VirtualControls>();
  box("LookPad", canvas("Controls"), {640, 0}, {1280, 720})->add<eng::TouchPad>();
  frame();
  ASSERT_TRUE(controls->in_play());
  std::string fire;
  const frontend::PointerSpace& s = g_window->pointer_space();
  const glm::vec2 k = glm::vec2(s.window_points) / glm::vec2(s.pixels);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(900 * k.x);
    e.button.y = static_cast<int>((static_cast<float>(s.pixels.y) - 400) * k.y);
    SDL_PushEvent(&e);
    for (int i = 0; i < 2; ++i) {
      frame();
      fire += controls->held("Fire") || controls->down("Fire") ? "F" : "-";
    }
  }
  EXPECT_TRUE(controls->pointer_captured());
  EXPECT_EQ(fire, "----");
  g_window->attach(engine);  // lets the pointer go for the cases after this one
}

TEST_F(Window, FrontFacesAreDrawnAndBackFacesCulled) {
  eng::Object* cam = engine.create_object("Camera");
  auto* camera = cam->add<eng::Camera>();
  camera->clear_color = {0, 0, 1, 1};
  box_at({0, 0, 5}, glm::vec3(2), {1, 0, 0, 1});
  eng::MeshRenderer* around = box_at({0, 0, 0}, glm::vec3(1), {0, 1, 0, 1});  // the camera is inside it
  auto img = picture();
  ASSERT_EQ(img.width, g_window->pointer_space().pixels.x);
  ASSERT_EQ(img.height, g_window->pointer_space().pixels.y);
  const int cx = img.width / 2, cy = img.height / 2;
  EXPECT_EQ(at(img, cx, cy), eng::Rgba8(255, 0, 0, 255)) << "the box in front, unlit";
  EXPECT_EQ(at(img, 5, 5), eng::Rgba8(0, 0, 255, 255)) << "the camera's clear colour";
  around->object().set_active(false);
  camera->clear_color = {0, 0, 0, 1};
  img = picture();
  EXPECT_EQ(at(img, 5, 5), eng::Rgba8(0, 0, 0, 255));
}

TEST_F(Window, ADirectionalLightShadesFacesTurnedFromIt) {
  engine.create_object("Camera")->add<eng::Camera>();
  box_at({0, 0, 5}, glm::vec3(2), {1, 1, 1, 1});
  eng::Object* sun = engine.create_object("Sun");
  sun->add<eng::Light>();
  // Shining along +z onto the face the camera sees: fully lit.
  auto img = picture();
  EXPECT_EQ(at(img, img.width / 2, img.height / 2).r, 255);
  // Shining along -z, from behind the box: only the ambient light is left.
  sun->transform().set_local_euler_degrees({0, 180, 0});
  img = picture();
  EXPECT_NEAR(at(img, img.width / 2, img.height / 2).r, 255 * frontend::ScenePainter::kAmbient, 3);
}

TEST_F(Window, RenderersSharingAMeshAndATextureAreDrawnInOneCallEachInItsOwnColourAndPlace) {
  engine.create_object("Camera")->add<eng::Camera>();
  const std::shared_ptr<eng::Mesh> mesh = eng::make_box_mesh(glm::vec3(1));
  struct Case {
    glm::vec3 position;
    glm::vec3 scale;
    eng::Rgba8 color;
  };
  const std::vector<Case> cases = {
      {{-2.5f, 0, 6}, glm::vec3(1), {255, 0, 0, 255}},
      {{0, 0, 6}, glm::vec3(1), {0, 255, 0, 255}},
      {{2.5f, 0, 6}, {-1, 1, 1}, {0, 0, 255, 255}},  // mirrored: its front faces turn the other way
      {{0, 1.5f, 6}, glm::vec3(1), {255, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    eng::Object* o = engine.create_object("Box");
    o->transform().set_local_position(c.position);
    o->transform().set_local_scale(c.scale);
    auto* r = o->add<eng::MeshRenderer>();
    r->mesh = mesh;
    r->set_color(glm::vec4(c.color.r, c.color.g, c.color.b, 255) / 255.0f);
  }
  const auto img = picture();
  for (const Case& c : cases) {
    const glm::ivec2 p = on_screen(c.position - glm::vec3(0, 0, 0.5f));
    EXPECT_EQ(at(img, p.x, p.y), c.color) << "the box at x " << c.position.x << ", y " << c.position.y;
  }
  EXPECT_EQ(g_window->scene_draw_calls(), 2) << "one call for the three alike, one for the mirrored box";
}

TEST_F(Window, AMeshSmallOnScreenIsDrawnFromItsCoarserVersion) {
  engine.create_object("Camera")->add<eng::Camera>();
  // The full mesh red, its coarser version green (vertex colours), unlit.
  auto coloured_box = [](glm::vec4 color) {
    std::shared_ptr<eng::Mesh> m = eng::make_box_mesh(glm::vec3(1));
    m->set_colors(std::vector<glm::vec4>(m->vertex_count(), color));
    return m;
  };
  const std::shared_ptr<eng::Mesh> mesh = coloured_box({1, 0, 0, 1});
  mesh->set_coarser({coloured_box({0, 1, 0, 1})});
  struct Case {
    glm::vec3 position;
    eng::Rgba8 color;
  };
  const Case cases[] = {
      {{-1, 0, 4}, {255, 0, 0, 255}},  // hundreds of pixels across
      {{5, 0, 60}, {0, 255, 0, 255}},  // about 18 pixels across
  };
  for (const Case& c : cases) {
    eng::Object* o = engine.create_object("Box");
    o->transform().set_local_position(c.position);
    o->add<eng::MeshRenderer>()->mesh = mesh;
  }
  const auto img = picture();
  for (const Case& c : cases) {
    const glm::ivec2 p = on_screen(c.position - glm::vec3(0, 0, 0.5f));
    EXPECT_EQ(at(img, p.x, p.y), c.color) << "the box at z " << c.position.z;
  }
}

TEST_F(Window, APointLightBrightensWhatStandsInItsReachAlone) {
  engine.create_object("Camera")->add<eng::Camera>();
  // Two boxes of one mesh, one of them beside the light, and a box of another mesh far from it.
  const std::shared_ptr<eng::Mesh> mesh = eng::make_box_mesh(glm::vec3(1.5f));
  auto shared_box = [&](glm::vec3 at_position) {
    eng::Object* o = engine.create_object("Box");
    o->transform().set_local_position(at_position);
    o->add<eng::MeshRenderer>()->mesh = mesh;
  };
  shared_box({-2.5f, 0, 5});
  shared_box({2.5f, 0, 5});
  box_at({0, 1.8f, 5}, glm::vec3(1.5f), {1, 1, 1, 1});
  eng::Object* lamp = engine.create_object("Lamp");
  lamp->transform().set_local_position({-2.5f, 0, 3});
  auto* light = lamp->add<eng::Light>();
  light->kind = eng::LightKind::Point;
  light->range = 3;
  const auto img = picture();
  const auto red_at = [&](glm::vec3 p) {
    const glm::ivec2 s = on_screen(p - glm::vec3(0, 0, 0.75f));
    return static_cast<int>(at(img, s.x, s.y).r);
  };
  const int ambient = static_cast<int>(255 * frontend::ScenePainter::kAmbient);
  // 1.25 from the light, facing it: a third of the range gone, (1 - 1.25 / 3)^2 of its light.
  EXPECT_NEAR(red_at({-2.5f, 0, 5}), 255 * (frontend::ScenePainter::kAmbient + 0.34f), 4) << "in the light's reach";
  EXPECT_NEAR(red_at({2.5f, 0, 5}), ambient, 3) << "same mesh, out of reach";
  EXPECT_NEAR(red_at({0, 1.8f, 5}), ambient, 3) << "another mesh, out of reach";
}

TEST_F(Window, AWallBesideALampIsLitWhereTheLampReachesAndWholeEverywhereElse) {
  // A white wall filling the view and a lamp 1 unit before it, to the left and low: the wall is
  // shaded per pixel only round the lamp, so a mistake in where that patch goes shows as light
  // in the wrong quarter or as holes of clear colour.
  auto* camera = engine.create_object("Camera")->add<eng::Camera>();
  camera->clear_color = {0, 0, 1, 1};
  box_at({0, 0, 10.5f}, glm::vec3(60, 40, 1), {1, 1, 1, 1});
  eng::Object* lamp = engine.create_object("Lamp");
  lamp->transform().set_local_position({-4, -2, 9});
  auto* light = lamp->add<eng::Light>();
  light->kind = eng::LightKind::Point;
  light->range = 3;
  const auto img = picture();
  const auto red_at = [&](glm::vec3 p) {
    const glm::ivec2 s = on_screen(p);
    return static_cast<int>(at(img, s.x, s.y).r);
  };
  const int ambient = static_cast<int>(255 * frontend::ScenePainter::kAmbient);
  // 1 from the lamp, facing it: (1 - 1 / 3)^2 of its light.
  EXPECT_NEAR(red_at({-4, -2, 10}), 255 * (frontend::ScenePainter::kAmbient + 4.0f / 9.0f), 4) << "before the lamp";
  for (glm::vec3 p : {glm::vec3(4, 2, 10), glm::vec3(-4, 2, 10), glm::vec3(4, -2, 10), glm::vec3(-8, -2, 10),
                      glm::vec3(-4, 2.5f, 10), glm::vec3(0, -2, 10)})
    EXPECT_NEAR(red_at(p), ambient, 3) << "out of reach at " << p.x << ", " << p.y;
  for (int y : {1, img.height / 3, img.height - 2})
    for (int x : {1, img.width / 4, img.width / 2, img.width - 2})
      EXPECT_NE(at(img, x, y), eng::Rgba8(0, 0, 255, 255)) << "a hole in the wall at pixel " << x << ", " << y;
}

TEST_F(Window, PlainAndTexturedSurfacesAreShadedAlikeInAndOutOfAPointLightsReach) {
  engine.create_object("Camera")->add<eng::Camera>();
  eng::Object* sun = engine.create_object("Sun");
  sun->add<eng::Light>()->intensity = 0.5f;
  eng::Object* lamp = engine.create_object("Lamp");
  lamp->transform().set_local_position({-1.5f, 0, 4});
  auto* light = lamp->add<eng::Light>();
  light->kind = eng::LightKind::Point;
  light->range = 4;
  // One colour, once as the material's colour and once as a texture's pixels under a white
  // material, beside the lamp (left) and out of its reach (right).
  const eng::Rgba8 colour(200, 120, 60, 255);
  struct Case {
    const char* what;
    glm::vec3 position;
    bool textured;
  };
  const Case cases[] = {
      {"plain, lit by the lamp", {-1.5f, -0.7f, 5}, false},
      {"textured, lit by the lamp", {-1.5f, 0.7f, 5}, true},
      {"plain, out of reach", {4.5f, -1.2f, 8}, false},
      {"textured, out of reach", {4.5f, 1.2f, 8}, true},
  };
  for (const Case& c : cases) {
    if (c.textured)
      box_at(c.position, glm::vec3(1), {1, 1, 1, 1})
          ->material()
          ->set_main_texture(std::make_shared<eng::Texture>(4, 4, colour));
    else
      box_at(c.position, glm::vec3(1), glm::vec4(colour.r, colour.g, colour.b, 255) / 255.0f);
  }
  const auto img = picture();
  auto pixel = [&](const Case& c) {
    const glm::ivec2 p = on_screen(c.position - glm::vec3(0, 0, 0.5f));
    return at(img, p.x, p.y);
  };
  for (int i = 0; i < 4; i += 2) {
    SCOPED_TRACE(cases[i].what);
    const eng::Rgba8 plain = pixel(cases[i]), textured = pixel(cases[i + 1]);
    EXPECT_NEAR(plain.r, textured.r, 2);
    EXPECT_NEAR(plain.g, textured.g, 2);
    EXPECT_NEAR(plain.b, textured.b, 2);
  }
  EXPECT_GT(pixel(cases[0]).b, pixel(cases[2]).b + 20) << "the lamp brightens what is in its reach";
}

TEST_F(Window, ATranslucentSurfaceAroundTheEyeIsBehindTheTranslucentOnesInsideIt) {
  // Its centre is nearer the eye than theirs, yet it lies behind them.
  eng::Object* cam = engine.create_object("Camera");
  cam->add<eng::Camera>()->clear_color = {0, 0, 0, 1};
  // A room around the camera, its faces turned inward.
  eng::MeshRenderer* room = box_at({0, 0, 0}, glm::vec3(20), {1, 0, 0, 0.5f});
  std::vector<uint32_t> inward = room->mesh->indices();
  for (size_t i = 0; i + 2 < inward.size(); i += 3) std::swap(inward[i + 1], inward[i + 2]);
  room->mesh->set_indices(inward);
  box_at({0, 0, 4}, glm::vec3(1), {0, 1, 0, 0.5f});
  const auto img = picture();
  // Green over (red over black), not red over (green over black).
  const eng::Rgba8 p = at(img, img.width / 2, img.height / 2);
  EXPECT_NEAR(p.r, 64, 3);
  EXPECT_NEAR(p.g, 128, 3);
}

TEST_F(Window, ATextureIsDrawnAgainWhenItsPixelsChange) {
  engine.create_object("Camera")->add<eng::Camera>();
  eng::MeshRenderer* r = box_at({0, 0, 5}, glm::vec3(2), {1, 1, 1, 1});
  auto texture = std::make_shared<eng::Texture>(4, 4, eng::Rgba8(0, 200, 0, 255));
  r->material()->set_main_texture(texture);
  auto img = picture();
  EXPECT_EQ(at(img, img.width / 2, img.height / 2), eng::Rgba8(0, 200, 0, 255));
  texture->fill(eng::Rgba8(200, 0, 200, 255));
  img = picture();
  EXPECT_EQ(at(img, img.width / 2, img.height / 2), eng::Rgba8(200, 0, 200, 255));
}

TEST_F(Window, APaintedRegionAloneIsSentAgainAndDrawn) {
  engine.create_object("Camera")->add<eng::Camera>();
  // The face nearest the camera fills 43% of the half-height; the painted quarter of it 11%.
  eng::MeshRenderer* r = box_at({0, 0, 5}, glm::vec3(2), {1, 1, 1, 1});
  auto texture = std::make_shared<eng::Texture>(64, 64, eng::Rgba8(0, 200, 0, 255));
  r->material()->set_main_texture(texture);
  auto img = picture();
  const int cx = img.width / 2, cy = img.height / 2;
  ASSERT_EQ(at(img, cx, cy), eng::Rgba8(0, 200, 0, 255));

  // Paint the middle 16 × 16 texels, as a splat does.
  auto px = texture->writable_pixels();
  for (int y = 24; y < 40; ++y)
    for (int x = 24; x < 40; ++x) px[static_cast<size_t>(y * 64 + x)] = eng::Rgba8(200, 0, 200, 255);
  texture->mark_changed({24, 24, 40, 40});
  img = picture();
  EXPECT_EQ(at(img, cx, cy), eng::Rgba8(200, 0, 200, 255)) << "the painted region is drawn";
  EXPECT_EQ(at(img, cx + img.height / 6, cy), eng::Rgba8(0, 200, 0, 255)) << "the rest is as it was";
  const frontend::GpuResources::TextureEntry* entry = g_window->gpu().uploaded(*texture);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->region_uploads, 1u) << "sent as a region, not as a whole texture";
  EXPECT_FALSE(texture->dirty());
}

TEST_F(Window, UiImagesAndTextsAreDrawnScaledToTheWindow) {
  eng::Object* c = canvas();
  eng::Object* panel = box("Panel", c, {0, 0}, {640, 360});  // the lower-left quarter
  panel->add<eng::ImageWidget>()->color = {1, 1, 0, 1};
  eng::Object* label = box("Label", c, {640, 360}, {1280, 720});
  label->add<eng::ImageWidget>()->color = {0, 0, 0, 1};
  eng::Object* words = engine.create_object("Words", label);
  auto* text = words->add<eng::TextWidget>();
  text->text = "Paintball";
  text->font_size = 80;
  text->color = {1, 1, 1, 1};
  text->alignment = eng::TextAlignment::MiddleCenter;
  auto img = picture();
  const int w = img.width, h = img.height;
  EXPECT_EQ(at(img, w / 4, h / 4), eng::Rgba8(255, 255, 0, 255));
  int white = 0;
  for (int y = h / 2; y < h; ++y)
    for (int x = w / 2; x < w; ++x)
      if (at(img, x, y).r > 200) ++white;
  EXPECT_GT(white, 2000) << "the text's glyphs";
  EXPECT_LT(white, w * h / 16) << "but not the whole quarter";
}

// The scene's view resolution setting: the 3D view drawn at half the window's resolution is
// stretched pixel by pixel (every aligned 2 x 2 block one colour) or blended; a share outside
// (0, 1] draws at full resolution. The UI stays at the window's resolution.
TEST_F(Window, TheSceneSetsTheViewsResolutionAndHowItIsStretched) {
  engine.create_object("Camera")->add<eng::Camera>();
  engine.create_object("Sun")->add<eng::Light>();
  eng::Object* ball = engine.create_object("Ball");
  ball->transform().set_local_position({0, 0, 3});
  auto* r = ball->add<eng::MeshRenderer>();
  r->mesh = eng::make_sphere_mesh(1.0f, 48, 32);
  r->set_color({1, 0.8f, 0.6f, 1});
  auto blocks_of_one_colour = [](const eng::DecodedImage& img) {
    int split = 0;
    for (int y = 0; y + 1 < img.height; y += 2)
      for (int x = 0; x + 1 < img.width; x += 2) {
        const eng::Rgba8 c = at(img, x, y);
        if (at(img, x + 1, y) != c || at(img, x, y + 1) != c || at(img, x + 1, y + 1) != c) ++split;
      }
    return split == 0;
  };
  const eng::DecodedImage full = picture();
  ASSERT_FALSE(blocks_of_one_colour(full)) << "the shaded ball has detail finer than two pixels";

  auto* setting = engine.create_object("ViewResolution")->add<eng::ViewResolution>();
  setting->scale = 0.5f;
  setting->nearest = true;
  EXPECT_TRUE(blocks_of_one_colour(picture()));
  setting->nearest = false;
  EXPECT_FALSE(blocks_of_one_colour(picture())) << "blended: neighbours mix";
  for (float outside : {0.0f, -1.0f, 2.0f}) {
    setting->scale = outside;
    EXPECT_EQ(picture().pixels, full.pixels) << outside;
  }
  setting->scale = 0.5f;
  setting->nearest = true;
  setting->object().set_active(false);
  EXPECT_EQ(picture().pixels, full.pixels) << "a setting that is not live counts for nothing";
}

// Plain panels over the whole window go into the window's clear: the picture is what blending
// them gives, and under an opaque one the 3D view is not drawn at all.
TEST_F(Window, PanelsOverTheWholeWindowAreTheClearColourAndHideTheViewWhenOpaque) {
  auto* camera = engine.create_object("Camera")->add<eng::Camera>();
  camera->clear_color = {0.19f, 0.30f, 0.47f, 1};
  eng::Object* c = canvas();
  eng::Object* whole = box("Whole", c, {0, 0}, {1280, 720});
  auto* shade = whole->add<eng::ImageWidget>();
  shade->color = {0.05f, 0.08f, 0.12f, 0.85f};
  eng::Object* nearly = box("Nearly", c, {0, 0}, {1279, 720});  // not the whole window: blended
  auto* same = nearly->add<eng::ImageWidget>();
  same->color = shade->color;
  nearly->set_active(false);
  const eng::DecodedImage folded = picture();
  whole->set_active(false);
  nearly->set_active(true);
  const eng::DecodedImage blended = picture();
  const int x = blended.width / 2, y = blended.height / 2;
  EXPECT_EQ(at(folded, x, y), at(blended, x, y)) << "the clear takes the panel in exactly as blending it would";

  box_at({0, 0, 5}, glm::vec3(2), {1, 0, 0, 1});
  whole->set_active(true);
  nearly->set_active(false);
  picture();
  EXPECT_GT(g_window->scene_draw_calls(), 0) << "a translucent panel leaves the view to be seen";
  EXPECT_NE(at(picture(), x, y), at(folded, x, y));
  shade->color = {0.2f, 0.4f, 0.6f, 1};
  const eng::DecodedImage covered = picture();
  EXPECT_EQ(g_window->scene_draw_calls(), 0) << "an opaque panel hides the view, which is not drawn";
  EXPECT_EQ(at(covered, x, y), eng::Rgba8(51, 102, 153, 255));
}

// A browser may take the WebGL context away and give a new one back: every GPU object is then
// made again from what the CPU side keeps. The same frame must come out, with every kind of
// object the window draws with in it: plain, textured, painted (a region upload) and
// translucent meshes, a point light, a camera drawing into a texture, a world text, a screen
// overlay, UI images and text.
TEST_F(Window, EveryGpuObjectMadeAgainDrawsTheSamePicture) {
  eng::Object* cam = engine.create_object("Camera");
  cam->add<eng::Camera>()->clear_color = {0.1f, 0.2f, 0.3f, 1};
  engine.create_object("Sun")->add<eng::Light>()->intensity = 0.6f;
  eng::Object* lamp = engine.create_object("Lamp");
  lamp->transform().set_local_position({-2, 0, 4});
  auto* light = lamp->add<eng::Light>();
  light->kind = eng::LightKind::Point;
  light->range = 3;
  box_at({-2, -1, 6}, glm::vec3(1.5f), {0.8f, 0.5f, 0.2f, 1});
  auto painted = std::make_shared<eng::Texture>(64, 64, eng::Rgba8(0, 200, 0, 255));
  box_at({0, 0, 5}, glm::vec3(2), {1, 1, 1, 1})->material()->set_main_texture(painted);
  box_at({0.8f, 0.4f, 3}, glm::vec3(0.6f), {0, 0, 1, 0.5f});
  // A second camera's picture, shown on a box at the right; it looks away from that box (a
  // texture drawn while it is drawn into is undefined), at its own clear colour.
  auto target = eng::Texture::make_render_target(64, 64);
  eng::Object* side = engine.create_object("SideCamera");
  side->transform().set_local_position({0, 0, 10});
  auto* side_camera = side->add<eng::Camera>();
  side_camera->set_target_texture(target);
  side_camera->clear_color = {1, 0.5f, 0, 1};
  const glm::vec3 screen_box(3, 1.2f, 6);
  box_at(screen_box, glm::vec3(1.5f), {1, 1, 1, 1})->material()->set_main_texture(target);
  eng::Object* words = engine.create_object("Sign");
  words->transform().set_local_position({2.5f, -1.5f, 5});
  auto* sign = words->add<eng::WorldText>();
  sign->text = "Arena";
  sign->color = {1, 1, 0, 1};
  eng::Object* tint = engine.create_object("Tint");
  tint->add<eng::ScreenOverlay>()->color = {1, 0, 0, 0.1f};
  eng::Object* c = canvas();
  eng::Object* label = box("Label", c, {40, 40}, {440, 160});
  label->add<eng::ImageWidget>()->color = {0, 0, 0, 1};
  auto* text = engine.create_object("Words", label)->add<eng::TextWidget>();
  text->text = "Paintball";
  text->font_size = 60;
  text->color = {1, 1, 1, 1};
  text->alignment = eng::TextAlignment::MiddleCenter;
  picture();
  // Paint a square after the first upload, so that it goes as a region.
  auto px = painted->writable_pixels();
  for (int y = 24; y < 40; ++y)
    for (int x = 24; x < 40; ++x) px[static_cast<size_t>(y * 64 + x)] = eng::Rgba8(200, 0, 200, 255);
  painted->mark_changed({24, 24, 40, 40});
  const auto before = picture();
  ASSERT_EQ(g_window->gpu().uploaded(*painted)->region_uploads, 1u);

  for (const frontend::GpuLoss how : {frontend::GpuLoss::Dropped, frontend::GpuLoss::ContextLost}) {
    SCOPED_TRACE(how == frontend::GpuLoss::Dropped ? "dropped" : "context lost");
    std::string error;
    ASSERT_TRUE(g_window->renew_gpu_objects(how, error)) << error;
    EXPECT_EQ(g_window->gpu().uploaded(*painted), nullptr) << "nothing is left from before";
    const auto after = picture();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i)
      if (before.pixels[i] != after.pixels[i]) ++differing;
    EXPECT_EQ(differing, 0u) << "of " << before.pixels.size() << " pixels";
    const frontend::GpuResources::TextureEntry* entry = g_window->gpu().uploaded(*painted);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->region_uploads, 0u) << "uploaded whole, paint and all";
  }
  const int w = before.width, h = before.height;
  const eng::Rgba8 paint = at(before, w / 2, h / 2 + 10);  // lit by the sun, under the red tint
  EXPECT_GT(paint.b, paint.g + 80) << "the paint is in the picture";
  int white = 0;
  for (int y = 40; y < 160; ++y)
    for (int x = 40; x < 440; ++x)
      if (at(before, x, y).r > 200 && at(before, x, y).b > 200) ++white;
  EXPECT_GT(white, 500) << "the text is in the picture";
  const glm::ivec2 s = on_screen(screen_box - glm::vec3(0, 0, 0.75f));
  const eng::Rgba8 shown = at(before, s.x, s.y);
  EXPECT_GT(shown.r, shown.g + 40) << "the second camera's picture is in the picture";
  EXPECT_GT(shown.g, shown.b + 40);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::log().set_echo(false);
  // The window reads its font from the content folder, as the game sets it at start.
  eng::AssetLibrary::set_content_dir(PAINTBALL_CONTENT_DIR);
  std::string error;
  frontend::WindowOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--gles") options.gles = true;
  auto window = frontend::FrontEnd::open(options, frontend::FrontEnd::Mode::Play, error);
  if (!window) {
    std::cout << "skipped: no window can be opened here (" << error << ")\n";
    return 77;
  }
  g_window = window.get();
  const int version = frontend::gl_context_version();
  std::cout << "drawing with " << (frontend::gl_context_is_es() ? "OpenGL ES " : "OpenGL ") << version / 10 << "."
            << version % 10 << "\n";
  return RUN_ALL_TESTS();
}
