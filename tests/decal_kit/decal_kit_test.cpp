// The decal kit on objects: options for one call only, a texture copy per renderer so that
// shared textures stay clean, blank textures for untextured materials, texture properties,
// children, restore, and what it remembers of the paint.
#include <optional>

#include <gtest/gtest.h>

#include "platform/decal_kit/decal_kit.h"
#include "platform/decal_kit/decal_kit_module.h"
#include "platform/decal_kit/painted_textures.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"

namespace {

using eng::Rgba8;
using eng::Texture;

// Differs from each paint colour used on it below, so a texel that is no longer this grey has
// taken paint.
const Rgba8 kGrey(128, 128, 128, 255);

// Both modules are registered and installed before the kit is fetched as a service of the engine,
// which owns it. The decal is plain opaque white, so a splat takes its colour from the kit's
// options alone. The boxes made here share one material and so one 64 × 64 texture, which would
// give away any paint written to the original.
class DecalKitTest : public ::testing::Test {
 protected:
  DecalKitTest() {
    eng::register_render_module();
    eng::register_decal_kit_module();
    eng::install_render(engine);
    eng::install_decal_kit(engine);
    kit = engine.service<eng::DecalKit>();
    eng::log().clear();
    decal = std::make_shared<Texture>(4, 4, Rgba8(255, 255, 255, 255));
    shared = std::make_shared<eng::Material>();
    shared->set_main_texture(std::make_shared<Texture>(64, 64, kGrey));
  }

  // A 1 × 1 × 1 box at z = 5, in front of a spot at the origin looking along +z.
  eng::MeshRenderer* box(const char* name, glm::vec3 at = {0, 0, 5}, eng::Object* parent = nullptr) {
    // Without a parent the object stands on its own; with one, a decal aimed at the parent reaches
    // this box too.
    eng::Object* o = engine.create_object(name, parent);
    o->transform().set_position(at);
    auto* r = o->add<eng::MeshRenderer>();
    r->mesh = eng::make_box_mesh();
    // Set as the shared material, so the renderer begins without a copy of its own and the tests
    // can see when it gets one.
    r->set_shared_material(shared);
    return r;
  }
  // The identity rotation looks along +z, towards the boxes. Each call uses up the options set
  // before it, so colour and size have to be set again for every splat that needs them.
  eng::DecalKit::Outcome splat(eng::Object& target, glm::vec3 from = {0, 0, 0}) {
    return kit->create_decal(target, from, glm::quat(1, 0, 0, 0), decal);
  }
  // Counts the texels that differ from the value in any channel, alpha included.
  static int texels_not(const Texture& t, Rgba8 value) {
    int n = 0;
    for (const Rgba8& p : t.pixels()) n += p != value;
    return n;
  }

  eng::Engine engine;
  eng::DecalKit* kit = nullptr;
  std::shared_ptr<Texture> decal;
  std::shared_ptr<eng::Material> shared;
};

TEST_F(DecalKitTest, EachRendererPaintsItsOwnCopyAndTheSharedTextureStaysClean) {
  eng::MeshRenderer* hit = box("Hit");
  eng::MeshRenderer* other = box("Other", {3, 0, 5});
  // Holds the texture from before the splat, so the comparisons below still have it whatever the
  // kit does to the materials.
  const std::shared_ptr<Texture> original = shared->main_texture();

  kit->set_decal_color({1, 0, 0, 1});
  const auto outcome = splat(hit->object());
  EXPECT_EQ(outcome.renderers, 1);
  EXPECT_GT(outcome.texels, 0);

  const std::shared_ptr<Texture> copy = hit->drawn_material()->main_texture();
  ASSERT_NE(copy, original) << "the painted renderer draws its own copy";
  // The number reported must be the number changed. This works for the first splat only, since red
  // is not grey and no texel has been painted twice.
  EXPECT_EQ(texels_not(*copy, kGrey), outcome.texels);
  EXPECT_EQ(texels_not(*original, kGrey), 0) << "the shared texture stays clean";
  EXPECT_EQ(other->drawn_material()->main_texture(), original) << "and the other renderer still draws it";
  EXPECT_TRUE(eng::carries_paint(hit->object()));
  EXPECT_FALSE(eng::carries_paint(other->object()));
  // The record is a component that the kit has put on the painted object.
  EXPECT_EQ(hit->object().get<eng::PaintedTextures>()->last_decal_color(), glm::vec4(1, 0, 0, 1));

  // A second splat paints into the same copy.
  splat(hit->object(), {0.3f, 0.3f, 0});
  EXPECT_EQ(hit->drawn_material()->main_texture(), copy);
}

TEST_F(DecalKitTest, OptionsHoldForTheNextCallOnly) {
  eng::MeshRenderer* r = box("Target");
  kit->set_decal_color({0, 0, 1, 1});
  kit->set_decal_size(0.25f);
  const int small = splat(r->object()).texels;
  // The renderer's own copy. Later splats go into the same texture, so refilling it with grey
  // gives each one a fresh surface.
  const auto copy = r->drawn_material()->main_texture();
  // The middle texel of the 64 × 64 texture, where the line from the origin meets the box's face,
  // so even a small splat covers it.
  EXPECT_EQ(copy->pixel(32, 32), Rgba8(0, 0, 255, 255));

  // Cleared: opaque white, the default size (1, wider than the box's face).
  copy->fill(kGrey);
  // No options are set here. Blue or a size of 0.25 left over from the first call would show in
  // the texel count and the colour.
  const int whole = splat(r->object()).texels;
  EXPECT_GT(whole, small);
  EXPECT_EQ(copy->pixel(32, 32), Rgba8(255, 255, 255, 255));

  // Even a call that paints nothing clears them.
  kit->set_decal_color({0, 1, 0, 1});
  // A missing decal texture is reported and paints nothing, yet it still uses up the green set
  // just before. The next splat therefore comes out white.
  kit->create_decal(r->object(), {0, 0, 0}, glm::quat(1, 0, 0, 0), nullptr);
  EXPECT_TRUE(eng::log().contains("no decal texture"));
  copy->fill(kGrey);
  splat(r->object());
  EXPECT_EQ(copy->pixel(32, 32), Rgba8(255, 255, 255, 255));

  // These two are refused as they are set. With the report of the missing decal texture above they
  // make the three counted below.
  kit->set_decal_size(-1.0f);
  kit->set_texture_property("");
  EXPECT_EQ(eng::log().count("decal kit:"), 3) << "refused options are reported";
}

TEST_F(DecalKitTest, AnUntexturedMaterialGetsABlankTextureAndRestoreTakesItBack) {
  eng::Object* o = engine.create_object("Plain");
  o->transform().set_position({0, 0, 5});
  auto* r = o->add<eng::MeshRenderer>();
  r->mesh = eng::make_box_mesh();
  // No texture is set, so the colour is the whole look of the surface and has to survive the
  // change to a texture.
  r->set_color({0.8f, 0.2f, 0.2f, 1});

  kit->set_decal_color({0, 1, 0, 1});
  ASSERT_GT(splat(*o).texels, 0);
  const auto blank = r->drawn_material()->main_texture();
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->width(), eng::DecalKit::kBlankSide);
  // The material's colour in bytes: 0.8 · 255 = 204 and 0.2 · 255 = 51.
  const Rgba8 unpainted(204, 51, 51, 255);
  EXPECT_EQ(r->color(), glm::vec4(1)) << "the material's colour has gone into the blank";
  // An unpainted texel is counted once, by the second term, and a green one once, by the first. A
  // texel of any third colour is counted twice, so the sum matches the area only if there is none.
  EXPECT_EQ(texels_not(*blank, unpainted) + texels_not(*blank, Rgba8(0, 255, 0, 255)), blank->width() * blank->height())
      << "every texel is either the surface's colour or the paint's";
  EXPECT_TRUE(eng::carries_paint(*o));

  // For a restore the alpha is how much of the way back to go, so half of it leaves the green
  // still visible and the object still marked as painted.
  kit->set_decal_color({1, 1, 1, 0.5f});
  kit->restore(*o, {0, 0, 0}, glm::quat(1, 0, 0, 0), decal);
  EXPECT_TRUE(eng::carries_paint(*o)) << "half-way back";
  // The first restore used up the 0.5, so this one runs at full strength.
  kit->restore(*o, {0, 0, 0}, glm::quat(1, 0, 0, 0), decal);
  EXPECT_FALSE(eng::carries_paint(*o)) << "the default colour's alpha of 1 takes it all back";
  EXPECT_EQ(texels_not(*blank, unpainted), 0) << "back to the surface's own colour";
}

// What the window shows of a texel: the texture's colour times the material's.
glm::vec4 drawn(const eng::Renderer& r, Rgba8 texel) {
  // The two multiply per channel: a grey texel of 128 under a tint of (0.2, 0.4, 1) is seen as
  // about (0.1, 0.2, 0.5). Painting may change both factors, so only the product can be compared
  // before and after.
  return glm::vec4(texel.r, texel.g, texel.b, texel.a) / 255.0f * r.drawn_material()->color();
}

TEST_F(DecalKitTest, PaintShowsInItsOwnColourWhateverTheSurfaceIsTintedWith) {
  // A surface's look, made of its material colour and its texture (none, or a plain one).
  struct Case {
    const char* what;
    glm::vec4 tint;
    std::optional<Rgba8> texture;
  };
  // A dark or coloured tint would darken paint that was merely written into the texture: yellow
  // times the jersey's (0.85, 0.14, 0.12) would come out as a dull red.
  const Case cases[] = {
      {"a plain red part (a jersey)", {0.85f, 0.14f, 0.12f, 1}, std::nullopt},
      {"a plain black part (a mask)", {0.08f, 0.08f, 0.1f, 1}, std::nullopt},
      {"a grey texture tinted blue", {0.2f, 0.4f, 1.0f, 1}, Rgba8(128, 128, 128, 255)},
      {"a white untinted surface", {1, 1, 1, 1}, std::nullopt},
  };
  const glm::vec4 paint(0.95f, 0.85f, 0.1f, 1);  // yellow paint
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* o = engine.create_object(c.what);
    o->transform().set_position({0, 0, 5});
    auto* r = o->add<eng::MeshRenderer>();
    r->mesh = eng::make_unwrapped_box_mesh();
    r->set_color(c.tint);
    if (c.texture) r->material()->set_main_texture(std::make_shared<Texture>(32, 32, *c.texture));
    // Taken before the splat, because painting may move the tint into the texture. Without a
    // texture the tint alone is what is seen.
    const glm::vec4 before = c.texture ? drawn(*r, *c.texture) : c.tint;

    kit->set_decal_color(paint);
    kit->set_decal_size(0.4f);
    ASSERT_GT(splat(*o).texels, 0);
    const Texture& t = *r->drawn_material()->main_texture();
    int painted = 0, untouched = 0;
    for (const Rgba8& p : t.pixels()) {
      const glm::vec4 seen = drawn(*r, p);
      // Colours are stored in bytes, so a difference of up to three steps counts as rounding. A
      // texel that matches neither look goes uncounted and makes the sum below fall short.
      if (glm::all(glm::lessThan(glm::abs(seen - paint), glm::vec4(3.0f / 255))))
        ++painted;
      else if (glm::all(glm::lessThan(glm::abs(seen - before), glm::vec4(3.0f / 255))))
        ++untouched;
    }
    EXPECT_GT(painted, 0) << "the splat is seen in the paint's colour";
    EXPECT_EQ(painted + untouched, t.width() * t.height()) << "and the rest of the surface looks as it did";

    // The size option was used up by the splat, so this runs at the default of 1, wider than the
    // 0.4 that was painted.
    kit->restore(*o, {0, 0, 0}, glm::quat(1, 0, 0, 0), decal);
    EXPECT_FALSE(eng::carries_paint(*o)) << "restore brings the surface's own look back";
    // Takes this box out of the scene before the next case puts one in the same place.
    o->set_active(false);
  }
}

TEST_F(DecalKitTest, RestoreTouchesOnlyRenderersThatTookPaint) {
  eng::MeshRenderer* r = box("Clean");
  // The box lies squarely in the decal's path, so the missing paint is the only reason for it to
  // be passed over.
  const auto outcome = kit->restore(r->object(), {0, 0, 0}, glm::quat(1, 0, 0, 0), decal);
  EXPECT_EQ(outcome.texels, 0);
  EXPECT_EQ(r->drawn_material(), shared) << "no copy is made to restore";
}

TEST_F(DecalKitTest, ATexturePropertyTakesThePaintInsteadOfTheMainTexture) {
  // The material now holds two textures, so paint that went into the wrong one would be noticed.
  shared->set_texture("_SliceGuide", std::make_shared<Texture>(32, 32, kGrey));
  eng::MeshRenderer* r = box("Sliced");
  kit->set_texture_property("_SliceGuide");
  ASSERT_GT(splat(r->object()).texels, 0);
  // Even with paint on the other texture, the main one must still be the very same shared object,
  // not an equal copy.
  EXPECT_EQ(r->drawn_material()->main_texture(), shared->main_texture()) << "the main texture is untouched";
  EXPECT_GT(texels_not(*r->drawn_material()->texture("_SliceGuide"), kGrey), 0);

  eng::MeshRenderer* plain = box("NoSuchProperty", {3, 0, 5});
  // Replaces the fixture's material with an empty one that lacks the property.
  plain->set_shared_material(std::make_shared<eng::Material>());
  // Set again because the splat above used it up. A material without the property is left
  // unpainted and reported; the paint does not fall back to the main texture.
  kit->set_texture_property("_SliceGuide");
  EXPECT_EQ(splat(plain->object(), {3, 0, 0}).texels, 0);
  EXPECT_TRUE(eng::log().contains("has the texture property \"_SliceGuide\""));
}

TEST_F(DecalKitTest, ChildrenArePaintedAndTheParentRemembersTheColour) {
  // Has no renderer of its own. It is only the target of the call, yet it must carry the record of
  // the paint its children took.
  eng::Object* parent = engine.create_object("Enemy");
  eng::MeshRenderer* body = box("Body", {0, 0, 5}, parent);
  eng::MeshRenderer* arm = box("Arm", {0.3f, 0, 4.9f}, parent);  // nearer: the ray meets it first
  eng::MeshRenderer* far = box("FarLeg", {0, 0, 8}, parent);
  kit->set_decal_color({0.5f, 0, 1, 1});
  // The line at x = 0.1 meets the arm's front at z = 4.4, the body's at 4.5 and the far leg's at
  // 7.5. The decal's depth is measured from the nearest, which takes in the body but not the leg
  // 3.1 behind.
  const auto outcome = kit->create_decal(*parent, {0.1f, 0, 0}, glm::quat(1, 0, 0, 0), decal);
  EXPECT_EQ(outcome.renderers, 2) << "the arm and the body within the decal's depth";
  EXPECT_TRUE(eng::carries_paint(*parent));
  EXPECT_TRUE(eng::carries_paint(body->object()));
  EXPECT_TRUE(eng::carries_paint(arm->object()));
  EXPECT_FALSE(eng::carries_paint(far->object())) << "beyond the decal's box";
  EXPECT_EQ(far->drawn_material(), shared) << "and given no copy";
  EXPECT_EQ(parent->get<eng::PaintedTextures>()->last_decal_color(), glm::vec4(0.5f, 0, 1, 1));
}

// A splat whose centre line passes between an enemy's legs still lands on the legs the spot's
// square covers (the nearer one decides the depth); legs outside the square stay clean.
TEST_F(DecalKitTest, ALineThroughAGapPaintsTheSurfacesTheSquareCovers) {
  eng::Object* enemy = engine.create_object("Enemy");
  auto leg = [&](const char* name, float x, float z) {
    eng::MeshRenderer* r = box(name, {x, 0, z}, enemy);
    // Each leg becomes 0.2 wide, so they span -0.3 to -0.1 and 0.1 to 0.3. The line at x = 0
    // passes through the gap between them.
    r->transform().set_local_scale({0.2f, 1.0f, 0.2f});
    return r;
  };
  eng::MeshRenderer* left = leg("LegL", -0.2f, 5.0f);
  eng::MeshRenderer* right = leg("LegR", 0.2f, 5.1f);
  // Half of 0.5 on either side reaches from -0.25 to 0.25, which covers part of both legs.
  kit->set_decal_size(0.5f);
  const auto outcome = splat(*enemy);
  EXPECT_EQ(outcome.renderers, 2);
  EXPECT_TRUE(eng::carries_paint(left->object()));
  EXPECT_TRUE(eng::carries_paint(right->object()));

  eng::Object* wide = engine.create_object("WideEnemy");
  wide->transform().set_position({10, 0, 0});
  eng::MeshRenderer* out_l = box("OutL", {-0.5f, 0, 5}, wide);
  eng::MeshRenderer* out_r = box("OutR", {0.5f, 0, 5}, wide);
  for (eng::MeshRenderer* r : {out_l, out_r}) r->transform().set_local_scale({0.2f, 1.0f, 0.2f});
  // The earlier splat used up the size, and the default of 1 would make the square twice as wide.
  kit->set_decal_size(0.5f);
  EXPECT_EQ(splat(*wide, {10, 0, 0}).renderers, 0) << "legs beyond the square's edge";
  // A call that painted nothing must leave no record on the parent either.
  EXPECT_FALSE(eng::carries_paint(*wide));
}

TEST_F(DecalKitTest, ARenderTargetOrAMeshWithoutTextureCoordinatesTakesNoPaint) {
  eng::MeshRenderer* screen = box("Screen");
  // The box has texture coordinates and lies in the decal's path, so the kind of texture is all
  // that can stop the paint.
  screen->material()->set_main_texture(Texture::make_render_target(16, 16));
  EXPECT_EQ(splat(screen->object()).texels, 0);

  eng::Object* o = engine.create_object("Bare", nullptr);
  o->transform().set_position({3, 0, 5});
  auto* r = o->add<eng::MeshRenderer>();
  // Works on a clone, so clearing the coordinates leaves the mesh it was copied from as it was.
  r->mesh = eng::make_box_mesh()->clone();
  r->mesh->set_uv({});
  EXPECT_EQ(splat(*o, {3, 0, 0}).texels, 0);
  // An object that could take no paint must not be marked as painted, or a later restore would
  // look for something to undo.
  EXPECT_FALSE(eng::carries_paint(*o));
}

}  // namespace
