// The in-game painter's shot: a splat on every enemy along the aim line (one behind the other,
// or behind a wall), in the saved colour with alpha 1, and nothing without an enemy on it.
#include <gtest/gtest.h>

#include "game/paint/paint_module.h"
#include "game/paint/painter.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/decal_kit/decal_kit_module.h"
#include "platform/decal_kit/painted_textures.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/shooter_kit_module.h"
#include "platform/store/store_access.h"

namespace {

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() {
    eng::register_physics_module();
    eng::register_render_module();
    eng::register_decal_kit_module();
    eng::register_shooter_kit_module();
    game::register_paint_module();
    eng::install_physics(engine);
    eng::install_render(engine);
    eng::install_decal_kit(engine);
    eng::log().clear();
    // The player's camera at the origin, looking along +z.
    painter = engine.create_object("Main Camera")->add<game::Painter>();
    painter->Decal = std::make_shared<eng::Texture>(8, 8, eng::Rgba8(255, 255, 255, 255));
    painter->colors = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0.1f, 0.8f, 0.2f, 0.3f}};
    painter->on_frame();  // the size every frame starts with
  }

  // Enemies and props are built alike and differ only in the tag, so a difference in paint between
  // two of them on the line comes from the tag.
  eng::Object* standing(const char* name, float z, const char* tag) {
    eng::Object* o = engine.create_object(name);
    o->set_tag(tag);
    o->transform().set_position({0, 0, z});
    o->add<eng::MeshRenderer>()->mesh = eng::make_capsule_mesh();
    o->add<eng::CapsuleCollider>();
    return o;
  }
  // Has a mesh and a collider as an enemy does but is given no tag, so the ray meets it and it
  // still takes no paint.
  eng::Object* wall(float z) {
    eng::Object* o = engine.create_object("Wall");
    o->transform().set_position({0, 0, z});
    o->transform().set_local_scale({4, 4, 0.5f});
    o->add<eng::MeshRenderer>()->mesh = eng::make_box_mesh();
    o->add<eng::BoxCollider>();
    return o;
  }
  // Empty both when the object has no PaintedTextures and when that component reports no decal
  // colour, so comparing the result with a colour fails in either case.
  static std::optional<glm::vec4> last_paint(const eng::Object& o) {
    const auto* p = o.get<eng::PaintedTextures>();
    return p ? p->last_decal_color() : std::nullopt;
  }

  eng::Engine engine;
  game::Painter* painter = nullptr;
};

TEST_F(PainterTest, OneShotPaintsEveryEnemyOnTheLineThroughWallsAndOtherEnemies) {
  eng::store().set_int("GetColor", 1);
  eng::Object* front = standing("Front", 4, "Flash");
  eng::Object* behind = standing("Behind", 7, "Flash");
  eng::Object* cover = wall(10);
  eng::Object* beyond = standing("BeyondTheWall", 13, "Flash");
  eng::Object* beside = standing("Beside", 4, "Flash");
  // standing puts objects on the z axis, so this one is moved aside before the shot; left at x = 0
  // it would share Front's place and be painted.
  beside->transform().set_position({3, 0, 4});

  painter->shoot();
  EXPECT_TRUE(eng::carries_paint(*front));
  EXPECT_TRUE(eng::carries_paint(*behind));
  EXPECT_TRUE(eng::carries_paint(*beyond)) << "the ray collects every collider, walls included";
  EXPECT_FALSE(eng::carries_paint(*cover)) << "the wall is not an enemy";
  EXPECT_FALSE(eng::carries_paint(*beside)) << "off the line";
  EXPECT_EQ(last_paint(*behind), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(painter->current, glm::vec4(1, 0, 0, 1));
}

// Behind low cover only an enemy's head shows: the line meets the head's own collider (a body
// part of the enemy, not tagged), and the enemy takes the splat on its head. A team-mate's
// head stays clean. The far one of two enemies in a row, whose body collider the line meets
// between the legs, takes paint on the legs the splat covers.
TEST_F(PainterTest, AHeadAboveCoverAndLegsEitherSideOfTheLinePaintTheirEnemy) {
  eng::store().set_int("GetColor", 1);
  auto with_head = [&](const char* name, float z, const char* tag) {
    eng::Object* body = engine.create_object(name);
    body->set_tag(tag);
    body->transform().set_position({0, -2, z});  // the body's collider below the line
    body->add<eng::CapsuleCollider>();
    body->add<eng::NpcDamage>();
    eng::Object* head = engine.create_object("HeadHit", body);
    head->transform().set_local_position({0, 2, 0});
    head->set_layer(13);
    head->add<eng::SphereCollider>()->set_radius(0.3f);
    head->add<eng::BodyPartDamage>()->head = true;
    eng::Object* helmet = engine.create_object("Helmet", head);
    helmet->transform().set_local_scale({0.6f, 0.6f, 0.6f});
    helmet->add<eng::MeshRenderer>()->mesh = eng::make_sphere_mesh(0.5f, 16, 8);
    return helmet;
  };
  eng::Object* enemy_helmet = with_head("Enemy", 4, "Flash");
  eng::Object* mate_helmet = with_head("Mate", 6, "Untagged");
  // Two legs 0.3 apart with one collider round both, the line between them.
  eng::Object* legs = engine.create_object("FarEnemy");
  legs->set_tag("Flash");
  legs->transform().set_position({0, 0, 9});
  legs->add<eng::BoxCollider>()->set_size({0.6f, 2.0f, 0.3f});
  eng::Object* leg_objects[2];
  for (int side = 0; side < 2; ++side) {
    eng::Object* leg = engine.create_object(side ? "LegR" : "LegL", legs);
    leg->transform().set_local_position({side ? 0.2f : -0.2f, 0, 0});
    leg->transform().set_local_scale({0.1f, 2.0f, 0.1f});
    leg->add<eng::MeshRenderer>()->mesh = eng::make_box_mesh();
    leg_objects[side] = leg;
  }

  painter->shoot();
  EXPECT_TRUE(eng::carries_paint(*enemy_helmet));
  EXPECT_FALSE(eng::carries_paint(*mate_helmet)) << "team-mates take no paint from the player";
  EXPECT_TRUE(eng::carries_paint(*leg_objects[0]));
  EXPECT_TRUE(eng::carries_paint(*leg_objects[1]));
}

TEST_F(PainterTest, TheSavedColourIsUsedWithAlphaOne) {
  eng::store().set_int("GetColor", 3);
  eng::Object* enemy = standing("Enemy", 5, "Flash");
  painter->shoot();
  EXPECT_EQ(last_paint(*enemy), glm::vec4(0.1f, 0.8f, 0.2f, 1.0f)) << "entry 3's colour, its alpha 0.3 replaced by 1";
}

TEST_F(PainterTest, NoEnemyOnTheLinePaintsNothing) {
  eng::store().set_int("GetColor", 2);
  eng::Object* prop = standing("Barrel", 5, "Untagged");
  eng::Object* aside = standing("Enemy", 5, "Flash");
  aside->transform().set_position({4, 0, 5});
  painter->shoot();
  EXPECT_FALSE(eng::carries_paint(*prop));
  EXPECT_FALSE(eng::carries_paint(*aside));
  EXPECT_EQ(painter->current, glm::vec4(0, 0, 1, 1)) << "the colour is still taken for the press";
}

TEST_F(PainterTest, AColourBeyondTheTablePaintsNothingAndSaysSo) {
  eng::store().set_int("GetColor", 9);
  eng::Object* enemy = standing("Enemy", 5, "Flash");
  painter->shoot();
  EXPECT_FALSE(eng::carries_paint(*enemy));
  EXPECT_TRUE(eng::log().contains("no paint colour 9 in its table of 4"));
}

TEST_F(PainterTest, EveryFrameStartsAtTheSplatSizeAndWithoutAFirePressPaintsNothing) {
  // Both fields are set to values the frame has to replace: the size must return to kSplatSize and
  // the pressed flag must drop.
  painter->DecalSize = 3.0f;
  painter->pressed = true;
  eng::Object* enemy = standing("Enemy", 5, "Flash");
  painter->ic.reset(enemy);
  // The enemy stands on the aim line, so the lack of paint shows that a pressed flag left over
  // from before the frame does not fire a shot.
  engine.step_frame(1.0f / 60);
  EXPECT_EQ(painter->DecalSize, game::Painter::kSplatSize);
  EXPECT_FALSE(painter->pressed);
  EXPECT_FALSE(eng::carries_paint(*enemy));
}

}  // namespace
