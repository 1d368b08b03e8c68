// The game's rules for NPCs inside the shooter kit, on the kit's own small fights: the death
// without a ragdoll ("Shame" on the right animator, removal after the delay, the enemy tag
// kept meanwhile), silence at game over, the bomb's blast by MineDefuse.rand, and shots on
// enemies (both of two enemies hit, one count each, a repeated cast left to the kit).
#include <gtest/gtest.h>

#include "../shooter_kit/npc_fixture.h"
#include "game/arena/mine_defuse.h"
#include "game/match/gui_controller.h"
#include "game/shooter/game_shooter_hooks.h"
#include "platform/animation/state_animator.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_query.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/weapon.h"

namespace {

class NpcHooksTest : public npc_test::KitTest {
 protected:
  NpcHooksTest() {
    eng::register_audio_module();
    eng::install_audio(engine);
    // Hands the kit a pointer to a member of this fixture, so it has to be withdrawn before the
    // fixture goes away.
    eng::install_shooter_hooks(&hooks);
    ground();
  }
  ~NpcHooksTest() override {
    // The destructor's body runs before the members are destroyed, so the kit lets go of the hooks
    // while they still exist.
    eng::install_shooter_hooks(nullptr);
    // This flag and the rand value are static and outlive a test; without the reset one test's
    // setting would leak into the next.
    game::GuiController::gameOver = false;
    game::MineDefuse::rand = 1.0f;
  }

  // An NPC whose animator also knows "Shame"; an enemy is tagged "Flash".
  eng::Object* fighter(const std::string& name, glm::vec3 feet, bool enemy) {
    // The number passed to the kit and the tag are set separately: an enemy gets 2 and "Flash",
    // any other fighter gets 1 and no tag from here.
    eng::Object* o = npc(name, feet, enemy ? 2 : 1);
    if (enemy) o->set_tag("Flash");
    add_shame(*o->get<eng::StateAnimator>());
    return o;
  }
  static void add_shame(eng::StateAnimator& a) {
    // Works on a copy of the list and sets it back whole, so the parameters the animator already
    // had are kept.
    auto p = a.parameters();
    p.push_back({"Shame", false});
    a.set_parameters(p);
  }
  static float hp(eng::Object* o) { return o->get<eng::NpcDamage>()->hit_points; }

  game::GameShooterHooks hooks;
};

TEST_F(NpcHooksTest, DeathWithoutRagdollPosesShameAndRemovesAfterTheDelayKeepingTheTag) {
  eng::Object* guard = fighter("Guard", {0, 0, 5}, true);
  guard->get<eng::NpcDamage>()->death_delay = 1.0f;
  // A "Soldier" wears its animator on its first child.
  eng::Object* soldier = fighter("Soldier_2", {4, 0, 5}, true);
  soldier->get<eng::NpcDamage>()->death_delay = 1.0f;
  // The soldier's own animator knows "Shame" as well, through fighter, so finding it unset later
  // shows that the model was chosen and not that the parameter was lacking.
  eng::Object* model = engine.create_object("Model", soldier);
  auto* model_animator = model->add<eng::StateAnimator>();
  model_animator->set_parameters({{"Idle", true}, {"Attacking", true}, {"Shame", false}});
  frames(2);

  // Far more than the 100 hit points an NPC has here, so one blow kills.
  guard->get<eng::NpcDamage>()->ApplyDamage(1000);
  soldier->get<eng::NpcDamage>()->ApplyDamage(1000);
  frames(1);
  const auto* own = guard->get<eng::StateAnimator>();
  EXPECT_TRUE(own->get_bool("Shame"));
  EXPECT_FALSE(own->get_bool("Idle"));
  EXPECT_FALSE(own->get_bool("Attacking"));
  EXPECT_TRUE(model_animator->get_bool("Shame"));
  EXPECT_FALSE(model_animator->get_bool("Attacking"));
  EXPECT_FALSE(soldier->get<eng::StateAnimator>()->get_bool("Shame")) << "the soldier's own animator is not posed";
  EXPECT_FALSE(guard->get<eng::NpcBrain>()->enabled());

  // The delay is 1.0 s. Half a second after the blow both are still present; the further 0.6 s
  // makes about 1.1 s and takes them past it.
  seconds(0.5f);
  EXPECT_EQ(engine.count_tagged("Flash"), 2) << "still counted alive during the death delay";
  seconds(0.6f);
  EXPECT_EQ(engine.count_tagged("Flash"), 0);
  EXPECT_EQ(engine.find("Guard"), nullptr);
}

TEST_F(NpcHooksTest, AnNpcWithARagdollDiesTheKitsWay) {
  eng::Object* e = fighter("Ragdoller", {0, 0, 5}, true);
  e->get<eng::NpcDamage>()->death_delay = 1.0f;
  // Having bodies in ragdoll_bodies is what sets this NPC apart from the guard, and the hook then
  // leaves the death to the kit.
  for (const char* part : {"Hips", "Chest"}) {
    eng::Object* bone = engine.create_object(part, e);
    bone->add<eng::BoxCollider>()->set_size({0.3f, 0.3f, 0.3f});
    auto* body = bone->add<eng::RigidBody>();
    // Held kinematic at first, so the change to a falling body after death can be seen in the last
    // check.
    body->set_kinematic(true);
    e->get<eng::NpcDamage>()->ragdoll_bodies.emplace_back(body);
  }
  frames(2);
  e->get<eng::NpcDamage>()->ApplyDamage(1000);
  frames(1);
  EXPECT_FALSE(e->get<eng::StateAnimator>()->get_bool("Shame"));
  EXPECT_FALSE(e->get<eng::NpcDamage>()->ragdoll_bodies[0]->kinematic()) << "the ragdoll falls";
}

TEST_F(NpcHooksTest, NpcsFallSilentAtGameOver) {
  eng::Object* e = fighter("Talker", {0, 0, 5}, true);
  auto* audio = e->add<eng::SoundSource>();
  frames(2);
  // Checked while the game still runs, so the silence that follows can only come from the flag,
  // and within one frame.
  EXPECT_TRUE(audio->enabled());
  game::GuiController::gameOver = true;
  frames(1);
  EXPECT_FALSE(audio->enabled());
}

TEST_F(NpcHooksTest, BombBlastSparesNonEnemiesUnlessTheRandRoundsToTwo) {
  struct Case {
    float rand;
    bool mate_hit;
  };
  // Halves round to the even neighbour: 1.5 and 2.5 both give 2 and the mate is hit, where
  // rounding halves up would make 2.5 a 3. 3.4 gives 3 and spares him.
  for (const Case& c : {Case{1.5f, true}, Case{2.5f, true}, Case{3.4f, false}}) {
    SCOPED_TRACE(c.rand);
    eng::Object* bomb = engine.create_object("Bomb");
    bomb->transform().set_position({0, 0.3f, 0});
    auto* mine = bomb->add<eng::Mine>();
    mine->explosion_damage = 30.0f;
    // Both fighters stand 2 away on opposite sides, well inside the radius, so distance does not
    // decide who is hit. The full 30 is taken from 100, leaving 70.
    mine->radius = 3.0f;
    eng::Object* enemy = fighter("Enemy", {2, 0, 0}, true);
    eng::Object* mate = fighter("Mate", {-2, 0, 0}, false);
    frames(2);
    game::MineDefuse::rand = c.rand;
    mine->blast();
    EXPECT_FLOAT_EQ(hp(enemy), 70.0f) << "an enemy is always hit";
    EXPECT_FLOAT_EQ(hp(mate), c.mate_hit ? 70.0f : 100.0f);
    // Clears the field so that the next case starts with one bomb and two fighters at full hit
    // points.
    for (eng::Object* o : {bomb, enemy, mate}) engine.remove(o);
    frames(1);
  }
}

TEST_F(NpcHooksTest, ShotsOnEnemiesDamageEachAndCountThemOnlyOnTheFirstCast) {
  eng::Object* a = fighter("EnemyA", {0, 0, 5}, true);
  eng::Object* b = fighter("EnemyB", {1, 0, 5}, true);
  eng::Object* gun = engine.create_object("ShotGun");
  auto* weapon = gun->add<eng::Weapon>();
  weapon->damage = 12;
  frames(2);
  // Builds the hit by hand, with no ray cast, so the test controls exactly which object the hook
  // is told about.
  auto hit_on = [](eng::Object* o) {
    eng::RayHit h;
    h.object = o;
    h.collider = o->get<eng::Collider>();
    h.point = o->transform().position();
    return h;
  };
  weapon->hit_count = 0;
  // The last argument marks the first cast of a shot. True in return means the hook has dealt with
  // the hit: 12 damage leaves 88 of 100, and the weapon's count goes up by one for each enemy.
  EXPECT_TRUE(hooks.bullet_hit(*weapon, hit_on(a), true));
  EXPECT_TRUE(hooks.bullet_hit(*weapon, hit_on(b), true));
  EXPECT_FLOAT_EQ(hp(a), 88.0f);
  EXPECT_FLOAT_EQ(hp(b), 88.0f);
  EXPECT_EQ(weapon->hit_count, 2);
  // The blow carries damage alone; no attacker, direction or player mark goes with it.
  const eng::DamageEvent& blow = a->get<eng::NpcDamage>()->last_blow();
  EXPECT_FALSE(blow.from_player);
  EXPECT_FALSE(blow.explosion);
  EXPECT_EQ(blow.attacker, nullptr);
  EXPECT_EQ(blow.direction, glm::vec3(0.0f));
  // A repeated (piercing) cast goes the kit's own way.
  EXPECT_FALSE(hooks.bullet_hit(*weapon, hit_on(a), false));
  // The hook returned false and did no damage of its own. It was called directly here, so no kit
  // code followed to do any, and the points stay at 88.
  EXPECT_FLOAT_EQ(hp(a), 88.0f);
}

// The head is a body part with its own collider on the NPC layer and no "Flash" tag; it shows
// above low cover when nothing else does. A shot on an enemy's head hurts that enemy (twice,
// as the kit's head parts do) and counts as a hit; a team-mate's head takes nothing.
TEST_F(NpcHooksTest, ShotsOnAnEnemysHeadDamageTheEnemyAndSpareATeamMatesHead) {
  auto with_head = [&](eng::Object* body) {
    eng::Object* head = engine.create_object("HeadHit", body);
    head->transform().set_local_position({0, 1.7f, 0});
    head->set_layer(13);
    head->add<eng::SphereCollider>()->set_radius(0.16f);
    head->add<eng::BodyPartDamage>()->head = true;
    return head;
  };
  eng::Object* enemy = fighter("Enemy", {0, 0, 5}, true);
  eng::Object* mate = fighter("Mate", {2, 0, 5}, false);
  eng::Object* enemy_head = with_head(enemy);
  eng::Object* mate_head = with_head(mate);
  eng::Object* gun = engine.create_object("AK47");
  auto* weapon = gun->add<eng::Weapon>();
  weapon->damage = 10;
  frames(2);
  auto hit_on = [](eng::Object* o) {
    eng::RayHit h;
    h.object = o;
    h.collider = o->get<eng::Collider>();
    h.point = o->transform().position();
    return h;
  };
  weapon->hit_count = 0;
  EXPECT_TRUE(hooks.bullet_hit(*weapon, hit_on(enemy_head), true));
  EXPECT_FLOAT_EQ(hp(enemy), 80.0f) << "a head shot doubles the blow";
  EXPECT_EQ(weapon->hit_count, 1);
  EXPECT_FALSE(enemy->get<eng::NpcDamage>()->last_blow().from_player);

  EXPECT_TRUE(hooks.bullet_hit(*weapon, hit_on(mate_head), true));
  EXPECT_FLOAT_EQ(hp(mate), 100.0f) << "team-mates take no paint from the player";
  EXPECT_EQ(weapon->hit_count, 1);
}

}  // namespace
