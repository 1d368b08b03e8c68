// A bomb on a small physics scene: ground alignment, the countdown per stay notification with
// its beep window and detonation through the mine beside it, and the blast of ApplyDamage -
// damage by layer to what has a clear line, shielding walls, pushes, and the removal after,
// which first lets go of the paint marks and projectiles stuck to the bomb.
#include "arena_fixture.h"
#include "game/arena/mine_defuse.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/fading_decal.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/object_pool.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/stuck_projectile.h"

namespace arena_test {

// Takes blows and keeps them.
class BlowLog : public eng::DamageReceiver {
  ENG_CLASS(BlowLog, eng::DamageReceiver)
 public:
  void take_damage(const eng::DamageEvent& blow) override { blows.push_back(blow); }
  std::vector<eng::DamageEvent> blows;
};
ENG_DESCRIBE(BlowLog, b) {}

// Stands in for the shooter kit's mine: counts the "Detonate" calls made by name.
class MineProbe : public eng::Behaviour {
  ENG_CLASS(MineProbe, eng::Behaviour)
 public:
  void Detonate() { ++detonations; }
  int detonations = 0;
};
ENG_DESCRIBE(MineProbe, b) { b.method(ENG_NAME(Detonate)); }

namespace {

using game::MineDefuse;

class BombTest : public ArenaTest {
 protected:
  BombTest() {
    eng::register_classes<BlowLog, MineProbe>();
    eng::Object* ground = engine.create_object("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->add<eng::BoxCollider>()->set_size({60, 1, 60});
  }

  // The bomb root 1 unit above the ground and its zone child, as a scene builds them.
  void make_bomb(float zone_radius = 2.0f) {
    engine.begin_batch();
    root = engine.create_object("Bomb");
    root->set_tag("BombDefuse");
    root->transform().set_position({0, 1, 0});
    root->add<eng::MeshRenderer>();
    root->add<eng::BoxCollider>()->set_size({0.6f, 0.6f, 0.6f});
    root->add<eng::SoundSource>()->play_on_enable = false;
    // The bomb's behaviour first: the call of "Detonate" by name must pass it by.
    bomb = root->add<MineDefuse>();
    mine = root->add<MineProbe>();
    zone_object = engine.create_object("MineRadiusCollider", root);
    zone = zone_object->add<eng::SphereCollider>();
    zone->set_radius(zone_radius);
    zone->set_trigger(true);
    zone->set_center({0, zone_radius + 0.1f, 0});
    beep = zone_object->add<eng::SoundSource>();
    beep->set_clip(clip("beep"));
    beep->loop = true;
    zone_bomb = zone_object->add<MineDefuse>();
    zone_bomb->isRadiusCollider = true;
    bomb->explosionFX = clip("explosion");
    bomb->initPosMask = 1;
    engine.end_batch();
  }

  static std::shared_ptr<eng::SoundClip> clip(const char* name) {
    std::string error;
    return eng::assets().get<eng::SoundClip>(name, error);
  }

  eng::Object* target(const std::string& name, glm::vec3 at, int layer, bool body) {
    eng::Object* o = engine.create_object(name);
    o->set_layer(layer);
    o->transform().set_position(at);
    o->add<eng::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    o->add<BlowLog>();
    if (body) o->add<eng::RigidBody>()->set_use_gravity(false);
    return o;
  }

  eng::Object* root = nullptr;
  eng::Object* zone_object = nullptr;
  MineDefuse* bomb = nullptr;
  MineDefuse* zone_bomb = nullptr;
  MineProbe* mine = nullptr;
  eng::SphereCollider* zone = nullptr;
  eng::SoundSource* beep = nullptr;
};

TEST_F(BombTest, SitsOnTheGroundWithTheZoneRadiusAndASilentBeep) {
  make_bomb(2.5f);
  EXPECT_FALSE(beep->enabled()) << "the beep is switched off when the zone is created";
  frames(1);
  EXPECT_NEAR(root->transform().position().y, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(bomb->radius, 2.5f);
}

TEST_F(BombTest, CountdownRunsPerNotificationBeepsInItsWindowAndSetsOffTheMine) {
  make_bomb();
  frames(1);
  // A kinematic body standing in the zone: one notification per physics step.
  eng::Object* visitor = target("Visitor", {1, 1.5f, 0}, 0, true);
  visitor->get<eng::RigidBody>()->set_kinematic(true);
  frames(1);
  EXPECT_GE(MineDefuse::rand, 1.0f) << "redrawn on entry";
  EXPECT_LE(MineDefuse::rand, 4.0f);
  zone_bomb->explodeCounter = 302;
  seconds(0.1f);  // five steps
  EXPECT_FLOAT_EQ(zone_bomb->explodeCounter, 297);
  EXPECT_FLOAT_EQ(zone_bomb->defuseCounter, 400) << "nobody aims at the bomb";
  EXPECT_TRUE(beep->enabled());
  zone_bomb->explodeCounter = 6;
  seconds(0.04f);
  EXPECT_FALSE(beep->enabled()) << "silent again below 5";
  seconds(0.1f);
  EXPECT_EQ(mine->detonations, 1) << "the countdown reaching exactly 0 starts the mine's Detonate";
  EXPECT_TRUE(zone_bomb->detonated);
  EXPECT_TRUE(bomb->detonated);
  EXPECT_FALSE(zone->enabled());
  // Its ApplyDamage no longer acts, and the bomb stays in the scene.
  bomb->ApplyDamage(50);
  seconds(1.0f);
  EXPECT_EQ(engine.find("Bomb"), root);
  EXPECT_TRUE(root->get<eng::MeshRenderer>()->enabled());
}

TEST_F(BombTest, ApplyDamageBlastsWhatHasAClearLineAndPushesBodies) {
  make_bomb();
  frames(1);
  eng::Object* npc = target("Npc", {1.5f, 0.3f, 0}, 13, true);
  // Within 1.5 x the zone radius it is hurt; only within the radius itself is it pushed.
  eng::Object* edge = target("Edge", {0, 0.3f, -2.6f}, 13, true);
  eng::Object* hidden = target("Hidden", {-2.5f, 0.3f, 0}, 13, false);
  eng::Object* wall = engine.create_object("Wall");
  wall->transform().set_position({-1.4f, 1, 0});
  wall->add<eng::BoxCollider>()->set_size({0.2f, 2, 2});
  eng::Object* crate = target("Crate", {0, 0.3f, 1.5f}, 8, true);
  eng::Object* far = target("Far", {0, 0.5f, 3.4f}, 13, false);  // beyond 1.5 x 2

  zone_bomb->ApplyDamage(10);
  frames(2);
  EXPECT_TRUE(zone->enabled()) << "ApplyDamage on the zone does nothing";
  EXPECT_FALSE(zone_bomb->detonated);
  bomb->ApplyDamage(10);
  EXPECT_FALSE(zone->enabled()) << "the zone is switched off at once";
  EXPECT_FALSE(root->get<eng::MeshRenderer>()->enabled()) << "the bomb's mesh is hidden at the explosion";
  frames(1);
  EXPECT_TRUE(npc->get<BlowLog>()->blows.empty()) << "damage waits damageDelay";
  seconds(0.25f);

  const auto& blows = npc->get<BlowLog>()->blows;
  ASSERT_EQ(blows.size(), 1u);
  EXPECT_FLOAT_EQ(blows[0].amount, 200);
  EXPECT_TRUE(blows[0].explosion);
  EXPECT_FALSE(blows[0].from_player);
  EXPECT_EQ(blows[0].attacker, nullptr);
  EXPECT_GT(npc->get<eng::RigidBody>()->velocity().x, 0.0f) << "pushed away from the bomb";
  EXPECT_TRUE(hidden->get<BlowLog>()->blows.empty()) << "the wall shields it";
  EXPECT_TRUE(crate->get<BlowLog>()->blows.empty()) << "layer 8 takes no damage";
  EXPECT_GT(crate->get<eng::RigidBody>()->velocity().z, 0.0f) << "but is pushed";
  EXPECT_TRUE(far->get<BlowLog>()->blows.empty());
  EXPECT_EQ(edge->get<BlowLog>()->blows.size(), 1u);
  EXPECT_EQ(edge->get<eng::RigidBody>()->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(root->get<eng::BoxCollider>()->enabled());
  EXPECT_EQ(mine->detonations, 0) << "a damage blast is the bomb's own";

  // A second call does nothing; the bomb goes once its explosion sound has ended.
  bomb->ApplyDamage(10);
  seconds(0.5f);
  EXPECT_EQ(blows.size(), 1u);
  seconds(2.5f);
  EXPECT_EQ(engine.find("Bomb"), nullptr);
}

TEST_F(BombTest, ADamagedBombLetsGoOfWhatIsStuckToItBeforeItGoes) {
  make_bomb();
  eng::Object* splat = prefab("Splat");
  splat->add<eng::FadingDecal>()->life = 100.0f;
  eng::Object* pool_object = engine.create_object("Pool");
  auto* pool = pool_object->add<eng::ObjectPool>();
  pool->templates = {nullptr, splat};
  pool->size = 2;
  frames(1);
  // A paint mark from the pool and an arrow, both stuck to the bomb; the arrow inactive.
  eng::Ref<eng::Object> mark = pool->take(1, {0, 1, 0.3f}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(mark);
  mark->get<eng::FadingDecal>()->pool = pool;
  mark->set_parent(root, true);
  eng::Ref<eng::Object> arrow = engine.create_object("Arrow", root);
  arrow->add<eng::BoxCollider>()->set_trigger(true);
  arrow->add<eng::RigidBody>()->set_kinematic(true);
  arrow->add<eng::StuckProjectile>();
  arrow->set_active(false);
  frames(1);

  bomb->ApplyDamage(1);
  seconds(0.5f);
  EXPECT_EQ(mark->parent(), root) << "nothing is let go while the explosion sounds";
  seconds(3.0f);
  ASSERT_EQ(engine.find("Bomb"), nullptr);
  ASSERT_TRUE(mark) << "the paint mark went back to the pool, not away with the bomb";
  EXPECT_EQ(mark->parent(), pool_object);
  EXPECT_FALSE(mark->active_self());
  ASSERT_TRUE(arrow) << "the arrow was released, not removed with the bomb";
  EXPECT_EQ(arrow->parent(), nullptr);
  EXPECT_FALSE(arrow->get<eng::RigidBody>()->kinematic());
  EXPECT_FALSE(arrow->get<eng::BoxCollider>()->is_trigger());
  EXPECT_EQ(arrow->tag(), "Usable");
  EXPECT_TRUE(arrow->get<eng::StuckProjectile>()->falling);
}

// On the prop layer the blast picks one receiver per prop, whatever order its components came
// in: a breakable prop, else an explosive one; a mine is left alone; else a falling prop.
TEST_F(BombTest, TheBlastDamagesOnePropReceiverInItsOwnOrder) {
  struct Case {
    const char* name;
    bool breakable, explosive, mine;  // a falling prop is always there, added first
    bool falls, breaks, explodes;     // which of them takes the blast
  };
  const Case cases[] = {
      {"falling then breakable", true, false, false, false, true, false},
      {"falling then explosive", false, true, false, false, false, true},
      {"falling, explosive then breakable", true, true, false, false, true, false},
      {"falling on a mine", false, false, true, false, false, false},
      {"falling alone", false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_bomb();
    eng::Object* prop = engine.create_object("Prop");
    prop->set_layer(0);
    prop->transform().set_position({1.5f, 0.3f, 0});
    prop->add<eng::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    prop->add<eng::RigidBody>()->set_kinematic(true);
    // Hit points to spare, so that a damaged breakable or explosive prop stays to be read.
    auto* falling = prop->add<eng::FallingProp>();
    auto* explosive = c.explosive ? prop->add<eng::ExplosiveProp>() : nullptr;
    if (explosive) explosive->hit_points = 1000.0f;
    auto* breakable = c.breakable ? prop->add<eng::BreakableProp>() : nullptr;
    if (breakable) breakable->hit_points = 1000.0f;
    if (c.mine) prop->add<eng::Mine>();
    frames(1);
    bomb->ApplyDamage(10);
    seconds(0.25f);
    EXPECT_EQ(falling->falling, c.falls);
    if (breakable) {
      EXPECT_EQ(breakable->hit_points < 1000.0f, c.breaks);
    }
    if (explosive) {
      EXPECT_EQ(explosive->hit_points < 1000.0f, c.explodes);
    }
    seconds(3.0f);
    engine.remove(prop);
    frames(1);
  }
}

}  // namespace
}  // namespace arena_test
