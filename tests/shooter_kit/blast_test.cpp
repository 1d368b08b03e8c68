// Mines and the blast: who is reached, who is shielded, what is pushed, and the game's hook.

#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "platform/engine/method_call.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace {

using npc_test::Dummy;
using npc_test::KitTest;

// A mine sits just above the origin with round numbers, so each test can place its objects at
// distances that are easy to check against them. Tests either call Detonate, which waits out
// damage_delay, or blast(), whose effects they read straight away.
class BlastTest : public KitTest {
 protected:
  BlastTest() {
    ground();
    mine_object = engine.create_object("Mine");
    mine_object->transform().set_position({0, 0.2f, 0});
    mine_object->add<eng::BoxCollider>()->set_size({0.4f, 0.4f, 0.4f});
    mine = mine_object->add<eng::Mine>();
    mine->radius = 3.0f;
    mine->explosion_damage = 40.0f;
    // Only the Detonate path waits this long; the tests that call blast() directly check damage
    // with no frames in between.
    mine->damage_delay = 0.2f;
  }
  eng::Object* mine_object;
  eng::Mine* mine;
};

TEST_F(BlastTest, DetonateByNameReachesWhatHasAClearLineWithinOneAndAHalfRadii) {
  eng::Object* near = target("Near", {2, 0, 0});
  eng::Object* edge = target("Edge", {-4.2f, 0, 0});
  eng::Object* far = target("Far", {0, 0, -5.5f});
  // At 3.5 units this target is inside the 4.5 unit reach, so only the wall in front of it can
  // explain a missing blow. Farther out, the check would pass without testing any shielding.
  eng::Object* shielded = target("Shielded", {0, 0, 3.5f});
  wall("Wall", {0, 1, 2.2f}, {3, 2.5f, 0.3f});
  frames(1);
  EXPECT_EQ(eng::call_by_name(*mine_object, "Detonate"), "");
  frames(2);
  EXPECT_TRUE(near->get<Dummy>()->blows.empty()) << "the damage waits for the delay";
  seconds(0.25f);
  // Must be an ASSERT, because blows[0] is read next and an empty list would make that read
  // invalid.
  ASSERT_EQ(near->get<Dummy>()->blows.size(), 1u);
  const eng::DamageEvent& b = near->get<Dummy>()->blows[0];
  EXPECT_FLOAT_EQ(b.amount, 40.0f);
  EXPECT_TRUE(b.explosion);
  EXPECT_EQ(b.attacker, nullptr);
  EXPECT_EQ(edge->get<Dummy>()->blows.size(), 1u) << "4.2 m is within 1.5 x 3 m";
  EXPECT_TRUE(far->get<Dummy>()->blows.empty()) << "5.5 m is beyond it";
  EXPECT_TRUE(shielded->get<Dummy>()->blows.empty()) << "the wall is in the way";
  EXPECT_TRUE(mine->detonated());
  EXPECT_FALSE(mine_object->get<eng::BoxCollider>()->enabled()) << "its own collider is off after the blast";
  EXPECT_EQ(eng::call_by_name(*mine_object, "Detonate"), "");
  // Longer than the 0.2 second delay, so a second blast, if one had been started, would have
  // landed before the count is checked.
  seconds(0.5f);
  EXPECT_EQ(near->get<Dummy>()->blows.size(), 1u) << "a mine goes off once";
}

TEST_F(BlastTest, BodiesArePushedAwayAndAnNpcIsHitOncePerBlast) {
  // Placed on the positive x side, so a push away from the mine shows as a positive x velocity.
  eng::Object* crate = wall("Crate", {1.5f, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
  auto* body = crate->add<eng::RigidBody>();
  body->set_mass(4.0f);
  eng::Object* guard = npc("Guard", {-2, 0, 0});
  eng::Object* head = engine.create_object("Head", guard);
  // The head is a second collider on the NPC layer, so one blast reaches the same NPC twice. One
  // blow of 40 leaves 60 of 100 points; counting both would leave 20 or less.
  head->set_layer(eng::kNpcLayer);
  head->transform().set_local_position({0, 1.65f, 0});
  head->add<eng::SphereCollider>()->set_radius(0.16f);
  head->add<eng::BodyPartDamage>()->head = true;
  frames(1);
  const eng::BlastReport report = mine->blast();
  EXPECT_EQ(report.pushed, 1);
  EXPECT_GT(body->velocity().x, 0.5f) << "pushed away from the mine";
  EXPECT_GT(body->velocity().y, 0.0f) << "and lifted";
  EXPECT_FLOAT_EQ(guard->get<eng::NpcDamage>()->hit_points, 60.0f) << "body and head reached, damaged once";
}

// Returning true tells the kit that the game has dealt with this collider, so the kit deals no
// damage of its own to it.
class NpcHook : public eng::ShooterHooks {
 public:
  bool mine_hit_npc(eng::Mine&, eng::Collider& target) override {
    reached.push_back(target.object().name());
    return true;
  }
  // One entry per call, so comparing the whole list also catches a repeated call or one for a
  // collider on another layer.
  std::vector<std::string> reached;
};

TEST_F(BlastTest, TheGameDecidesForEachNpcLayerColliderReached) {
  NpcHook hook;
  // The hook is a local object, so it has to be uninstalled before the test ends. Nothing between
  // here and that call may return early, which rules out an ASSERT.
  eng::install_shooter_hooks(&hook);
  eng::Object* guard = npc("Guard", {-2, 0, 0});
  eng::Object* player = target("Player", {2, 0, 0});
  frames(1);
  mine->blast();
  eng::install_shooter_hooks(nullptr);
  EXPECT_EQ(hook.reached, std::vector<std::string>{"Guard"});
  EXPECT_FLOAT_EQ(guard->get<eng::NpcDamage>()->hit_points, 100.0f) << "the hook took over";
  EXPECT_EQ(player->get<Dummy>()->blows.size(), 1u) << "other layers as the kit does";
}

TEST_F(BlastTest, PropsBreakExplodeAndFall) {
  eng::Object* crate = wall("Crate", {10, 0.5f, 0}, {1, 1, 1});
  auto* breakable = crate->add<eng::BreakableProp>();
  // The first blow of 20 leaves 10 points and the prop whole; the second takes it below zero and
  // breaks it.
  breakable->hit_points = 30.0f;
  eng::Object* bottle = wall("Bottle", {-10, 0.5f, 0}, {0.4f, 1, 0.4f});
  auto* explosive = bottle->add<eng::ExplosiveProp>();
  explosive->radius = 2.0f;
  explosive->explosion_damage = 25.0f;
  eng::Object* bystander = target("Bystander", {-8, 0, 0});
  eng::Object* sign = wall("Sign", {0, 3, 10}, {2, 1, 0.1f});
  auto* sign_body = sign->add<eng::RigidBody>();
  // Kinematic holds the sign in the air until it is damaged; otherwise gravity would pull it down
  // from the first frame.
  sign_body->set_kinematic(true);
  auto* falling = sign->add<eng::FallingProp>();
  frames(1);

  breakable->ApplyDamage(20.0f);
  EXPECT_FALSE(breakable->broken());
  breakable->ApplyDamage(20.0f);
  EXPECT_TRUE(breakable->broken());
  explosive->ApplyDamage(50.0f);
  EXPECT_TRUE(explosive->exploded());
  // Checked before another frame runs: the bottle's blast happens inside ApplyDamage, not on a
  // later update.
  ASSERT_EQ(bystander->get<Dummy>()->blows.size(), 1u);
  EXPECT_TRUE(bystander->get<Dummy>()->blows[0].explosion);
  falling->ApplyDamage(1.0f);
  EXPECT_TRUE(falling->falling);
  EXPECT_FALSE(sign_body->kinematic());
  // The broken and exploded flags are read before this frame, since the crate and bottle are gone
  // after it and their component pointers with them.
  frames(1);
  EXPECT_EQ(engine.find("Crate"), nullptr);
  EXPECT_EQ(engine.find("Bottle"), nullptr);
  seconds(0.5f);
  EXPECT_LT(sign->transform().position().y, 2.5f) << "it falls";
}

// The mine's own blast (the bomb's countdown) picks a prop's receiver in the same order as
// the bomb's: a breakable part before a falling one added earlier; a mine is left alone.
TEST_F(BlastTest, OnThePropLayerTheBreakablePartComesFirstAndAMineIsLeftAlone) {
  eng::Object* crate = wall("Crate", {1.5f, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
  crate->add<eng::RigidBody>()->set_kinematic(true);
  auto* crate_falls = crate->add<eng::FallingProp>();
  auto* crate_breaks = crate->add<eng::BreakableProp>();
  eng::Object* other = wall("OtherMine", {-1.5f, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
  other->add<eng::RigidBody>()->set_kinematic(true);
  // Gives the blast something it could set off on this object. Without it, the final check would
  // hold even if mines were not treated specially.
  auto* other_falls = other->add<eng::FallingProp>();
  other->add<eng::Mine>();
  frames(1);
  // Confirms the premise that wall() puts objects on the prop layer; on another layer the checks
  // below would not exercise the choice of receiver.
  ASSERT_EQ(crate->layer(), eng::kPropLayer);
  mine->blast();
  EXPECT_TRUE(crate_breaks->broken());
  EXPECT_FALSE(crate_falls->falling);
  EXPECT_FALSE(other_falls->falling);
}

}  // namespace
