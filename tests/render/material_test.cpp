// Materials and renderers: the per-object instance, texture properties with their offsets,
// the "material" and "color" fields, copies, and the material loader.
#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace {

using eng::Material;
using eng::MeshRenderer;

// Looks the field up by name in the class description and hands back its error text: empty means
// the write succeeded. A missing field also gives a text, so a misspelt name fails a check that
// expects success.
std::string write_field(eng::Component& c, const char* field, const eng::Json& value) {
  const eng::FieldInfo* f = c.class_info().field(field);
  if (!f) return std::string("no field ") + field;
  return f->write(c, value, nullptr);
}

class Materials : public test::RenderTest {
 protected:
  // A failed load marks the test as failed without stopping it, and the caller gets null. Asking
  // twice for one name is expected to give the same pointer, which later comparisons with
  // asset(...) rely on.
  std::shared_ptr<Material> asset(const char* name) {
    std::string error;
    auto m = eng::assets().get<Material>(name, error);
    EXPECT_TRUE(m) << name << ": " << error;
    return m;
  }
};

TEST_F(Materials, TheInstanceIsACopyAndTheSharedMaterialStaysAsItWas) {
  auto shared = asset("color:1,0,0,1");
  auto* a = engine.create_object("a")->add<MeshRenderer>();
  auto* b = engine.create_object("b")->add<MeshRenderer>();
  a->set_shared_material(shared);
  b->set_shared_material(shared);

  // Checked before material() is called, since that call is what makes the instance;
  // drawn_material() just reports what is in use.
  EXPECT_FALSE(a->has_material_instance());
  EXPECT_EQ(a->drawn_material(), shared);
  auto own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "made once, then the same instance";
  EXPECT_EQ(a->drawn_material(), own) << "the renderer now draws its instance";

  // The instance has its own colour and offsets, so these writes must not reach the shared red
  // material that b draws.
  own->set_color({0, 0, 1, 1});
  own->set_texture_offset(Material::kMainTexture, {0.5f, 0});
  EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(shared->texture_offset(Material::kMainTexture), glm::vec2(0));
  EXPECT_EQ(b->color(), glm::vec4(1, 0, 0, 1)) << "the other renderer still draws the shared material";
  EXPECT_EQ(a->shared_material(), shared);

  auto other = asset("default");
  // Setting a shared material discards the instance, along with the blue colour and the offset
  // written to it, so the renderer draws the new asset itself.
  a->set_shared_material(other);
  EXPECT_FALSE(a->has_material_instance()) << "a new shared material replaces the instance";
  EXPECT_EQ(a->drawn_material(), other);
}

TEST_F(Materials, TheColorFieldWritesTheDrawnMaterialAndMakesTheInstanceOnlyForAChange) {
  auto* r = engine.create_object("r")->add<MeshRenderer>();
  EXPECT_EQ(r->color(), glm::vec4(1)) << "no material draws white";
  EXPECT_EQ(write_field(*r, "material", "color:1,0,0,1"), "");
  auto shared = r->shared_material();
  ASSERT_TRUE(shared);

  // Red equals the colour already drawn, so the write succeeds without making a copy. Renderers
  // that share an asset go on sharing it when the field repeats its colour.
  EXPECT_EQ(write_field(*r, "color", eng::Json::array({1, 0, 0, 1})), "");
  EXPECT_FALSE(r->has_material_instance()) << "the colour already drawn changes nothing";

  EXPECT_EQ(write_field(*r, "color", eng::Json::array({0, 1, 0, 0.5})), "");
  EXPECT_TRUE(r->has_material_instance());
  EXPECT_EQ(r->material()->color(), glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(r->class_info().field("color")->read(*r), eng::Json::array({0.0f, 1.0f, 0.0f, 0.5f}));
  EXPECT_EQ(r->class_info().field("material")->read(*r), "color:1,0,0,1") << "the field names the shared asset";
  EXPECT_NE(write_field(*r, "material", "no_such_material"), "");
}

TEST_F(Materials, AWrittenColourSurvivesAChangeOfMaterialInEitherFieldOrder) {
  // Scene files may write "color" before "material" (their keys come sorted).
  auto* colour_first = engine.create_object("colour first")->add<MeshRenderer>();
  // No material exists yet, so the renderer has to remember the blue and apply it when the red
  // material arrives. Without that the next write would leave it drawing red.
  EXPECT_EQ(write_field(*colour_first, "color", eng::Json::array({0, 0, 1, 1})), "");
  EXPECT_EQ(write_field(*colour_first, "material", "color:1,0,0,1"), "");
  auto* material_first = engine.create_object("material first")->add<MeshRenderer>();
  EXPECT_EQ(write_field(*material_first, "material", "color:1,0,0,1"), "");
  EXPECT_EQ(write_field(*material_first, "color", eng::Json::array({0, 0, 1, 1})), "");
  for (MeshRenderer* r : {colour_first, material_first}) {
    SCOPED_TRACE(r->object().name());
    EXPECT_EQ(r->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(r->shared_material(), asset("color:1,0,0,1"));
    EXPECT_EQ(r->shared_material()->color(), glm::vec4(1, 0, 0, 1));
  }

  // The contrast to the loop above: an offset set directly on the instance is not carried over to
  // the next material, unlike a colour written through the field.
  auto* painted = engine.create_object("painted")->add<MeshRenderer>();
  painted->set_shared_material(asset("color:1,0,0,1"));
  painted->material()->set_texture_offset(Material::kMainTexture, {0.5f, 0.5f});
  painted->set_shared_material(asset("default"));
  EXPECT_FALSE(painted->has_material_instance()) << "an instance changed by hand goes with its material";
}

TEST_F(Materials, ACopyDrawsTheSharedMaterialUnlessTheOriginalWasRecoloured) {
  auto* plain = engine.create_object("plain")->add<MeshRenderer>();
  plain->set_shared_material(asset("color:1,1,0,1"));
  auto* tinted = engine.create_object("tinted")->add<MeshRenderer>();
  tinted->set_shared_material(plain->shared_material());
  // Recolouring goes through the renderer, which makes an instance of the material it shares with
  // plain; plain has to stay without one.
  tinted->set_color({0, 0, 1, 1});

  // A copied renderer points at the same shared asset. The blue travels in a new instance, so
  // recolouring the copy cannot change the original.
  auto* plain_copy = engine.copy(plain->object())->get<MeshRenderer>();
  auto* tinted_copy = engine.copy(tinted->object())->get<MeshRenderer>();
  EXPECT_EQ(plain_copy->shared_material(), plain->shared_material());
  EXPECT_FALSE(plain_copy->has_material_instance());
  EXPECT_EQ(tinted_copy->shared_material(), plain->shared_material());
  ASSERT_TRUE(tinted_copy->has_material_instance());
  EXPECT_NE(tinted_copy->drawn_material(), tinted->drawn_material()) << "each copy gets its own instance";
  EXPECT_EQ(tinted_copy->color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(Materials, TextureOffsetsAndScalesBelongToEachProperty) {
  Material m;
  std::string error;
  auto checker = eng::assets().get<eng::Texture>("checker", error);
  auto white = eng::assets().get<eng::Texture>("white", error);
  EXPECT_TRUE(m.has_property(Material::kMainTexture)) << "every material has the main texture property";
  m.set_main_texture(checker);
  // Setting a texture creates the property, so the offset on the next line has something to belong
  // to. Offsets for an unknown name are refused, as the end of the test shows.
  m.set_texture("_SliceGuide", white);
  m.set_texture_offset("_SliceGuide", {0.25f, 0.75f});
  m.set_texture_scale(Material::kMainTexture, {2, 3});
  m.set_texture_offset(Material::kMainTexture, {2.5f, 0});

  EXPECT_EQ(m.main_texture(), checker);
  EXPECT_EQ(m.texture("_SliceGuide"), white);
  EXPECT_EQ(m.texture_offset(Material::kMainTexture), glm::vec2(2.5f, 0)) << "offsets are not wrapped";
  EXPECT_EQ(m.texture_offset("_SliceGuide"), glm::vec2(0.25f, 0.75f));
  EXPECT_EQ(m.texture_scale(Material::kMainTexture), glm::vec2(2, 3));
  EXPECT_EQ(m.texture_scale("_SliceGuide"), glm::vec2(1, 1));

  auto copy = m.clone();
  EXPECT_EQ(copy->texture("_SliceGuide"), white) << "a copy shares the textures";
  copy->set_texture_offset("_SliceGuide", {0, 0});
  EXPECT_EQ(m.texture_offset("_SliceGuide"), glm::vec2(0.25f, 0.75f)) << "but not the offsets";

  eng::log().clear();
  m.set_texture_offset("_Missing", {1, 1});
  EXPECT_EQ(m.texture_offset("_Missing"), glm::vec2(0));
  EXPECT_FALSE(m.has_property("_Missing")) << "setting an offset does not invent a property";
  // Counted before texture() is asked for the same name, so the two messages come from the calls
  // above.
  EXPECT_EQ(eng::log().count("_Missing"), 2);
  EXPECT_EQ(m.texture("_Missing"), nullptr);
}

TEST_F(Materials, PlainColourNames) {
  struct Case {
    const char* name;
    bool ok;
    glm::vec4 color;
  };
  // A missing alpha becomes 1. Two components are too few, 2 is above the accepted range, and
  // letters are not numbers; those rows must give a null material.
  const Case cases[] = {{"default", true, {1, 1, 1, 1}},
                        {"color:1,0,0,1", true, {1, 0, 0, 1}},
                        {"color:0.5,0.25,0", true, {0.5f, 0.25f, 0, 1}},
                        {"color:1,0", false, {}},
                        {"color:2,0,0,1", false, {}},
                        {"color:a,b,c", false, {}}};
  for (const Case& c : cases) {
    std::string error;
    auto m = eng::assets().get<Material>(c.name, error);
    EXPECT_EQ(static_cast<bool>(m), c.ok) << c.name << ": " << error;
    if (m) {
      EXPECT_EQ(m->color(), c.color) << c.name;
      EXPECT_EQ(m->main_texture(), nullptr) << c.name;
    }
  }
}

TEST_F(Materials, MaterialFilesNameTheirTexturesAndOffsets) {
  test::ContentFolder content;
  // A null texture still declares its property, with nothing bound to it. The offset names a
  // property listed under textures; one that is not declared makes the load fail, as a row below
  // shows.
  content.write("assets/materials/teddy.json", R"({
    "color": [1, 0.5, 0.25, 1],
    "textures": {"_MainTex": "checker", "_SliceGuide": "white", "_Detail": null},
    "offsets": {"_SliceGuide": [0.5, 0]},
    "scales": {"_MainTex": [4, 4]}
  })");
  std::string error;
  auto m = eng::assets().get<Material>("teddy", error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->color(), glm::vec4(1, 0.5f, 0.25f, 1));
  // The pointers are compared, so the loader must take its textures from the same asset store and
  // not make a second checker.
  EXPECT_EQ(m->main_texture(), eng::assets().get<eng::Texture>("checker", error));
  EXPECT_EQ(m->texture("_SliceGuide"), eng::assets().get<eng::Texture>("white", error));
  EXPECT_TRUE(m->has_property("_Detail"));
  EXPECT_EQ(m->texture("_Detail"), nullptr);
  EXPECT_EQ(m->texture_offset("_SliceGuide"), glm::vec2(0.5f, 0));
  EXPECT_EQ(m->texture_scale(Material::kMainTexture), glm::vec2(4, 4));

  struct Bad {
    const char* file;
    const char* text;
    const char* mentions;
  };
  // Each row holds one mistake, and the error must contain the text in mentions. An offset for an
  // undeclared property fails the whole load, where the setter on a material merely warns. The
  // truncated file has no key to quote, so its error names the file.
  const Bad bad[] = {
      {"typo", R"({"colour": [1, 1, 1, 1]})", "unknown key \"colour\""},
      {"short_color", R"({"color": [1, 1]})", "\"color\""},
      {"lost_texture", R"({"textures": {"_MainTex": "nowhere"}})", "nowhere"},
      {"stray_offset", R"({"offsets": {"_Other": [1, 1]}})", "_Other"},
      {"not_json", R"({"color": )", "not_json.json"},
  };
  for (const Bad& b : bad) {
    content.write(std::string("assets/materials/") + b.file + ".json", b.text);
    std::string why;
    EXPECT_EQ(eng::assets().get<Material>(b.file, why), nullptr) << b.file;
    EXPECT_NE(why.find(b.mentions), std::string::npos) << b.file << ": " << why;
  }
  std::string why;
  EXPECT_EQ(eng::assets().get<Material>("absent", why), nullptr);
  EXPECT_NE(why.find("absent"), std::string::npos) << why;
}

// A plain TEST has no fixture to prepare the engine, so the render module is registered here
// before an object is given a MeshRenderer.
TEST(MaterialsWithoutARenderWorld, ComponentsWorkInAScratchEngine) {
  eng::register_render_module();
  eng::Engine scratch(0, /*is_launch=*/false);
  scratch.begin_batch();
  auto* r = scratch.create_object("r")->add<MeshRenderer>();
  EXPECT_EQ(write_field(*r, "mesh", "box"), "");
  EXPECT_EQ(write_field(*r, "material", "default"), "");
  // Visibility must answer false when the engine has no RenderWorld service, so a component can be
  // asked without checking for one first.
  EXPECT_FALSE(r->visible_to_some_camera()) << "no render world, no cameras";
}

}  // namespace
