// Effects out of the object pool: marks stuck where shots land, fading decals, the health
// read-out, and stuck projectiles.

#include "kit_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/fading_decal.h"
#include "platform/shooter_kit/health_readout.h"
#include "platform/shooter_kit/object_pool.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/stuck_projectile.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/shooter_kit/weapon_effects.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/text_widget.h"

namespace kit {
namespace {

// Each test starts from a pool whose entry 1 makes copies of one fading mark. SetUp only builds:
// the launch is still in its batch, so a test can add a player, weapons or widgets and set their
// fields before its own start() brings them to life.
class EffectsTest : public KitTest {
 protected:
  void SetUp() override {
    mark = engine.create_template("Mark");
    auto* decal = mark->add<eng::FadingDecal>();
    // Half a second whole and half a second fading are 30 frames each at the fixture's 1/60 s.
    decal->life = 0.5f;
    decal->fade_time = 0.5f;
    eng::Object* shape = engine.create_object("Shape", mark);
    // The renderer sits on a child, so the tests look for it with get_in_children. An opacity of
    // 0.8 rather than 1 shows whether the mark's own alpha survives fading, reuse and painting.
    shape->add<eng::MeshRenderer>()->set_color(glm::vec4(1, 1, 1, 0.8f));
    pool_object = engine.create_object("Pool");
    pool = pool_object->add<eng::ObjectPool>();
    // Entry 0 is empty, so an effect index of 0 yields no object; 1 is the mark, and 2 is already
    // past the end.
    pool->templates = {nullptr, mark};
    pool->size = 3;
  }
  eng::Object* mark = nullptr;
  eng::Object* pool_object = nullptr;
  eng::ObjectPool* pool = nullptr;
};

TEST_F(EffectsTest, ThePoolHandsOutIdleCopiesFirstThenReusesTheOldest) {
  start();
  const glm::quat none(1, 0, 0, 0);
  eng::Object* a = pool->take(1, glm::vec3(1, 0, 0), none);
  eng::Object* b = pool->take(1, glm::vec3(2, 0, 0), none);
  eng::Object* c = pool->take(1, glm::vec3(3, 0, 0), none);
  EXPECT_EQ(pool->made(1), 3u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool->take(1, glm::vec3(4, 0, 0), none), a) << "all busy: the one taken longest ago";
  EXPECT_TRUE(pool->give_back(*b));
  EXPECT_EQ(pool->take(1, glm::vec3(5, 0, 0), none), b) << "the idle one comes first";
  EXPECT_EQ(pool->index_of(*b), 1);
  eng::Object* stranger = engine.create_object("Stranger");
  EXPECT_FALSE(pool->give_back(*stranger));
  EXPECT_EQ(pool->take(2, glm::vec3(0.0f), none), nullptr);
  EXPECT_EQ(warnings_containing("no template at index 2"), 1);
}

TEST_F(EffectsTest, ADecalFadesAfterItsLifeAndGoesBackToThePool) {
  start();
  eng::Object* o = pool->take(1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  // The template names no pool, so the copy is told here where to go when its fade ends.
  o->get<eng::FadingDecal>()->pool.reset(pool);
  eng::Renderer* r = o->get_in_children<eng::Renderer>();
  frame(30);  // at its life: still whole
  EXPECT_NEAR(r->color().a, 0.8f, 1e-5f);
  // 0.8 * (1 - 0.25 / 0.5) = 0.4. One frame of the fade is worth 0.8 / 30, about 0.027, so the
  // tolerance allows a frame either way.
  frame(15);  // a quarter second into the fade: half gone
  EXPECT_NEAR(r->color().a, 0.4f, 0.03f);
  // 65 frames in all, five past the 60 that life and fade take together.
  frame(20);
  EXPECT_FALSE(o->active_self());
  EXPECT_EQ(o->parent(), pool_object);
  eng::Object* again = pool->take(1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(again->get_in_children<eng::Renderer>()->color().a, 0.8f, 1e-5f) << "a reused decal starts fresh";
}

TEST_F(EffectsTest, AShotIntoAWallLeavesAMarkStuckToItAndAHitOnATargetLeavesNone) {
  make_player();
  eng::Weapon* gun = weapon("Gun", 1, true);
  auto* effects = player_object->get<eng::WeaponEffects>();
  effects->pool.reset(pool);
  effects->mark_index = 1;
  effects->paint_color = glm::vec4(0.1f, 0.9f, 0.2f, 1.0f);
  // Centred at eye height on the line of fire, with its near face at z = 5 - 1 = 4.
  eng::Object* crate = box("Crate", glm::vec3(0, 1.6f, 5), glm::vec3(2));
  eng::Object* stretched = box("Wall", glm::vec3(0, 1.6f, 9), glm::vec3(1));
  // Here the scale is uneven, not just the collider's size. The wall starts at z = 8.5, behind the
  // crate, so the first shot does not reach it.
  stretched->transform().set_local_scale(glm::vec3(6, 3, 1));
  start();
  EXPECT_TRUE(controls().tap("Fire"));
  frame(2);
  ASSERT_EQ(crate->children().size(), 1u);
  eng::Object* splat = crate->children().front();
  EXPECT_NEAR(splat->transform().position().z, 4.0f, 0.05f) << "on the crate's near face";
  const glm::vec4 c = splat->get_in_children<eng::Renderer>()->color();
  EXPECT_NEAR(c.g, 0.9f, 1e-5f) << "in the paint colour";
  EXPECT_NEAR(c.a, 0.8f, 1e-5f) << "keeping the mark's own opacity";

  // An unevenly scaled object would stretch a mark hung under it: the mark stays a root.
  crate->set_active(false);
  frame(10);
  EXPECT_TRUE(controls().tap("Fire"));
  frame(2);
  EXPECT_TRUE(stretched->children().empty());
  // Ten rounds less two shots: the wall has no child although the second tap did fire.
  EXPECT_EQ(gun->magazine, 8);
}

TEST_F(EffectsTest, TheExplosionAndImpactEffectsComeOutOfThePoolWhereTheyAreAskedFor) {
  make_player();
  auto* effects = player_object->get<eng::WeaponEffects>();
  effects->pool.reset(pool);
  start();
  EXPECT_EQ(effects->explosion(glm::vec3(3, 1, 4)), nullptr) << "no explosion entry: left out";
  effects->explosion_index = 1;
  effects->impact_index = 1;
  // Melee points at the empty entry 0, while the other two effects share the mark's entry.
  effects->melee_impact_index = 0;
  eng::Object* blast = effects->explosion(glm::vec3(3, 1, 4));
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(blast->active());
  EXPECT_NEAR(glm::length(blast->transform().position() - glm::vec3(3, 1, 4)), 0.0f, 1e-4f);
  eng::Object* burst = effects->impact(glm::vec3(0, 1, 2), glm::vec3(0, 0, -1), false);
  ASSERT_NE(burst, nullptr);
  // The hit point is moved 0.02 along the normal (0, 0, -1): 2 - 0.02 = 1.98.
  EXPECT_NEAR(burst->transform().position().z, 1.98f, 1e-4f) << "just off the surface, towards the shooter";
  EXPECT_NEAR(glm::dot(burst->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f) << "facing out of it";
  EXPECT_EQ(effects->impact(glm::vec3(0, 1, 2), glm::vec3(0, 0, -1), true), nullptr) << "no melee entry";
}

TEST_F(EffectsTest, TheHealthReadoutShowsHitPointsAsTextAndBarAndNeverBelowZero) {
  make_player();
  eng::Object* canvas = engine.create_object("Hud");
  canvas->add<eng::Canvas>();
  eng::Object* text_object = engine.create_object("HealthText", canvas);
  auto* text = text_object->add<eng::TextWidget>();
  eng::Object* bar_object = engine.create_object("Bar", canvas);
  auto* bar = bar_object->add<eng::ImageWidget>();
  auto* readout = canvas->add<eng::HealthReadout>();
  // The widgets are linked before start(), whose first frame already fills them; player is left
  // unset for the readout to find.
  readout->text.reset(text);
  readout->bar.reset(bar);
  start();
  EXPECT_EQ(readout->player.get(), player) << "found at start";
  EXPECT_EQ(text->text, "100");
  EXPECT_FLOAT_EQ(bar->fill_amount(), 1.0f);
  // The text drops the fraction while the bar keeps it: 42.4 of 100 gives "42" and 0.424.
  player->hit_points = 42.4f;
  frame();
  EXPECT_EQ(text->text, "42");
  EXPECT_NEAR(bar->fill_amount(), 0.424f, 1e-5f);
  player->hit_points = -10.0f;
  frame();
  EXPECT_EQ(text->text, "0");
  EXPECT_FLOAT_EQ(bar->fill_amount(), 0.0f);
  readout->show_negative = true;
  player->hit_points = -11.0f;
  frame();
  EXPECT_EQ(text->text, "-11");
  EXPECT_EQ(hooks.count("health_started"), 1);
  // One frame inside start() and three after it. The recording hooks return false at both points,
  // so the kit still updates the readout itself.
  EXPECT_EQ(hooks.count("health_frame"), 4);
}

TEST_F(EffectsTest, AReleasedProjectileFallsAsAUsableSolidBody) {
  eng::Object* target = box("Target", glm::vec3(0, 1, 0), glm::vec3(1));
  eng::Object* arrow = engine.create_object("Arrow", target);
  // World height is 1 + 0.5 = 1.5 while it hangs on the target. The last check expects the same
  // height with no parent, where an unchanged local position would give 0.5.
  arrow->transform().set_local_position(glm::vec3(0, 0.5f, 0));
  auto* body = arrow->add<eng::RigidBody>();
  // Stuck state: kinematic, so gravity does not move it, and a trigger, so it blocks nothing.
  // release() has to undo both.
  body->set_kinematic(true);
  auto* collider = arrow->add<eng::BoxCollider>();
  collider->set_trigger(true);
  auto* stuck = arrow->add<eng::StuckProjectile>();
  start();
  EXPECT_EQ(stuck->body(), body);
  EXPECT_EQ(stuck->box(), collider);
  stuck->release();
  EXPECT_EQ(arrow->parent(), nullptr);
  EXPECT_FALSE(body->kinematic());
  EXPECT_FALSE(collider->is_trigger());
  EXPECT_TRUE(stuck->falling);
  EXPECT_EQ(arrow->tag(), "Usable");
  EXPECT_NEAR(arrow->transform().position().y, 1.5f, 1e-5f) << "it keeps its place as it lets go";
}

}  // namespace
}  // namespace kit
