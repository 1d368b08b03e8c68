// NPCs: damage and death, body parts, the marker, the AI's fight and follow, agents.

#include <algorithm>
#include <optional>
#include <span>

#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "platform/animation/state_animator.h"
#include "platform/engine/random.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/nav_world.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"

namespace {

using npc_test::Dummy;
using npc_test::KitTest;

// Sets the amount alone; the other fields keep the event's defaults.
eng::DamageEvent blow(float amount) {
  eng::DamageEvent b;
  b.amount = amount;
  return b;
}

// Hooks that take over an NPC's death and count the frame calls.
class CountingHooks : public eng::ShooterHooks {
 public:
  void npc_damage_frame(eng::NpcDamage&) override { ++frames; }
  // The name is stored instead of a pointer, so the record stays readable after the NPC is gone.
  // The returned flag decides whether the kit's own death handling is replaced.
  bool npc_died(eng::NpcDamage& npc) override {
    died.push_back(npc.object().name());
    return take_over_death;
  }
  int frames = 0;
  std::vector<std::string> died;
  bool take_over_death = true;
};

// Ties the installed hooks to a scope. Declare it after the hooks object: locals are destroyed in
// reverse order, so the pointer is cleared before the hooks it points to go away, also when a
// failed ASSERT leaves the test early.
struct HooksInstalled {
  explicit HooksInstalled(eng::ShooterHooks& h) { eng::install_shooter_hooks(&h); }
  ~HooksInstalled() { eng::install_shooter_hooks(nullptr); }
};

// The cases run in order on one NPC, so each expected value builds on the one before. From 100,
// the arm takes 10 (90), the head takes 10 doubled (70) and a direct blow takes 5 (65); the
// negative and the NaN amounts then leave 65 as it is. Neither part is told its NPC, so both have
// to find it through their parent.
TEST_F(KitTest, ABodyPartPassesBlowsToItsNpcAndAHeadDoublesThem) {
  ground();
  eng::Object* guard = npc("Guard", {0, 0, 0});
  auto* damage = guard->get<eng::NpcDamage>();
  eng::Object* head = engine.create_object("Head", guard);
  auto* head_part = head->add<eng::BodyPartDamage>();
  head_part->head = true;
  eng::Object* arm = engine.create_object("Arm", guard);
  auto* arm_part = arm->add<eng::BodyPartDamage>();
  frames(1);
  struct Case {
    eng::DamageReceiver* part;
    float amount, left;
  };
  for (const Case c : {Case{arm_part, 10, 90}, Case{head_part, 10, 70}, Case{damage, 5, 65}, Case{head_part, -4, 65},
                       Case{head_part, std::numeric_limits<float>::quiet_NaN(), 65}}) {
    c.part->take_damage(blow(c.amount));
    EXPECT_FLOAT_EQ(damage->hit_points, c.left) << "after " << c.amount << " on " << c.part->object().name();
  }
  // A part set to another NPC passes its blows there.
  eng::Object* other = npc("Other", {3, 0, 0});
  // The arm is still a child of Guard, so this shows that an explicit link wins over the parent.
  // Other drops from 100 to 70 while Guard stays at 65.
  arm_part->npc.reset(other->get<eng::NpcDamage>());
  arm_part->take_damage(blow(30));
  EXPECT_FLOAT_EQ(other->get<eng::NpcDamage>()->hit_points, 70);
  EXPECT_FLOAT_EQ(damage->hit_points, 65);
}

// Two blows of 60 cross zero: the first leaves 40 and a living NPC, the second would give -20 but
// the hit points stop at 0. Everything that lets the NPC act or be found is checked straight after
// the blow, with no frame in between.
TEST_F(KitTest, AtZeroTheNpcLeavesTheFightAndGoesAfterItsDeathDelay) {
  ground();
  eng::Object* guard = npc("Guard", {0, 0, 0});
  auto* damage = guard->get<eng::NpcDamage>();
  damage->death_delay = 1.0f;
  eng::Object* squad = engine.create_object("Squad");
  auto* roster = squad->add<eng::NpcRoster>();
  frames(1);
  // Joined by hand because the roster sits on a separate object; the count of 1 is asserted first,
  // so that the later 0 means the NPC left and not that it had never joined.
  damage->join_roster(*roster);
  auto& registry = eng::NpcRegistry::of(engine);
  ASSERT_TRUE(registry.contains(*damage));
  ASSERT_EQ(roster->count(), 1);

  damage->take_damage(blow(60));
  EXPECT_FALSE(damage->dead());
  damage->take_damage(blow(60));
  EXPECT_TRUE(damage->dead());
  EXPECT_FLOAT_EQ(damage->hit_points, 0);
  EXPECT_FALSE(registry.contains(*damage));
  EXPECT_EQ(roster->count(), 0);
  EXPECT_FALSE(guard->get<eng::NpcBrain>()->enabled());
  EXPECT_FALSE(guard->get<eng::NpcAttack>()->enabled());
  EXPECT_FALSE(guard->get<eng::NavAgent>()->enabled());
  damage->take_damage(blow(50));  // a dead NPC takes no more
  EXPECT_FLOAT_EQ(damage->hit_points, 0);

  // A plain pointer could not be tested once the object is removed; the Ref turns false instead.
  // The two waits add up to 0.9 s and 1.1 s, either side of the 1 s delay.
  eng::Ref<eng::Object> ref(guard);
  npc_test::KitTest::seconds(0.9f);
  EXPECT_TRUE(ref) << "still there during the death delay";
  npc_test::KitTest::seconds(0.2f);
  EXPECT_FALSE(ref) << "removed once the delay is over";
}

TEST_F(KitTest, TwoRagdollBodiesFallLimpAndOneIsNoRagdoll) {
  ground();
  for (int bodies : {1, 2}) {
    eng::Object* guard = npc("Guard" + std::to_string(bodies), {static_cast<float>(bodies) * 4.0f, 0, 0});
    auto* damage = guard->get<eng::NpcDamage>();
    std::vector<eng::RigidBody*> made;
    for (int i = 0; i < bodies; ++i) {
      eng::Object* limb = engine.create_object("Limb" + std::to_string(i), guard);
      limb->transform().set_local_position({0, 0.5f + static_cast<float>(i) * 0.6f, 0});
      limb->add<eng::SphereCollider>()->set_radius(0.2f);
      made.push_back(limb->add<eng::RigidBody>());
      damage->ragdoll_bodies.emplace_back(made.back());
    }
    frames(1);
    // (the bodies were listed after creation: make them kinematic as the scene load would)
    for (auto* b : made) b->set_kinematic(true);
    damage->take_damage(blow(500));
    for (auto* b : made) EXPECT_EQ(b->kinematic(), bodies < 2) << bodies << " bodies";
  }
}

// A blow of 200 is well past the 100 hit points, so the kit would normally disable the brain and
// later remove the object. With npc_died returning true neither happens: the brain stays enabled
// and the object can still be found a second later.
TEST_F(KitTest, TheGameCanTakeOverDeathAndSeesEveryFrame) {
  CountingHooks hooks;
  HooksInstalled installed(hooks);
  ground();
  eng::Object* guard = npc("Guard", {0, 0, 0});
  frames(5);
  // One NPC over five frames gives five calls, so the hook runs once per NPC and frame.
  EXPECT_EQ(hooks.frames, 5);
  guard->get<eng::NpcDamage>()->take_damage(blow(200));
  ASSERT_EQ(hooks.died, std::vector<std::string>{"Guard"});
  EXPECT_TRUE(guard->get<eng::NpcBrain>()->enabled()) << "the game's rule replaced the kit's";
  seconds(1.0f);
  EXPECT_EQ(engine.find("Guard"), guard);
}

TEST_F(KitTest, AccuracyFallsFromNearToFar) {
  ground();
  auto* attack = npc("Shooter", {0, 0, 0})->get<eng::NpcAttack>();
  attack->accuracy_near = 0.8f;
  attack->accuracy_far = 0.2f;
  attack->near_distance = 5.0f;
  attack->far_distance = 25.0f;
  const struct { float distance, accuracy; } table[] = {{1, 0.8f}, {5, 0.8f}, {15, 0.5f}, {25, 0.2f}, {60, 0.2f}};
  for (const auto& row : table) EXPECT_NEAR(attack->accuracy_at(row.distance), row.accuracy, 1e-5f) << row.distance;
}

// The cover spans x from -2 to 2 around z = 5. The line to Hidden at (0, 0, 8) runs straight into
// it, while the line to Open at (6, 0, 8) passes z = 5 at x = 3.75, clear of the edge.
TEST_F(KitTest, TheMarkerSeesAndHitsOnlyWhatIsInTheOpen) {
  ground();
  wall("Cover", {0, 1, 5}, {4, 2, 0.5f});
  eng::Object* shooter = npc("Shooter", {0, 0, 0});
  auto* attack = shooter->get<eng::NpcAttack>();
  // With the brain off, the shots come only from the calls in the test and can be counted.
  shooter->get<eng::NpcBrain>()->set_enabled(false);
  attack->accuracy_near = attack->accuracy_far = 1.0f;
  // Shorter than a frame of 1/60 s, so the marker is ready again in the next frame, and the
  // refusal of a second shot within one frame shows up by itself.
  attack->fire_interval = 0.01f;
  // (One player per scene: the nearer hostile is the player, the other an NPC of its side.)
  eng::Object* hidden = target("Hidden", {0, 0, 8});
  eng::Object* open = npc("Open", {6, 0, 8}, 0);
  open->get<eng::NpcBrain>()->set_enabled(false);
  open->add<Dummy>();
  frames(1);
  EXPECT_FALSE(attack->can_see(*hidden));
  EXPECT_TRUE(attack->can_see(*open));
  EXPECT_EQ(attack->nearest_visible_hostile(), open) << "the nearer one is behind cover";
  // Twenty hits of 4 take 80 of the 100 hit points, so Open lives through the whole loop.
  attack->damage = 4.0f;
  for (int i = 0; i < 20; ++i) {
    // True means that a shot was fired, not that it landed: the shots at Hidden count as fired
    // although the cover stops them.
    EXPECT_TRUE(attack->fire_at(*hidden));
    frames(1);
    EXPECT_TRUE(attack->fire_at(*open));
    EXPECT_FALSE(attack->fire_at(*open)) << "one shot a frame at most: the marker is not ready yet";
    frames(1);
  }
  EXPECT_TRUE(hidden->get<Dummy>()->blows.empty()) << "cover stops every shot";
  EXPECT_FLOAT_EQ(open->get<eng::NpcDamage>()->hit_points, 100 - 20 * attack->damage);
  // Forty shots were fired and only the twenty at Open count as hits.
  EXPECT_EQ(attack->hits(), 20);
  // What a blow carries, seen on the player's side's receiver in the open.
  hidden->transform().set_position({-6, 0, 8});
  seconds(0.1f);
  attack->fire_at(*hidden);
  ASSERT_EQ(hidden->get<Dummy>()->blows.size(), 1u);
  const eng::DamageEvent& b = hidden->get<Dummy>()->blows.front();
  EXPECT_FLOAT_EQ(b.amount, attack->damage);
  EXPECT_EQ(b.attacker, shooter);
  EXPECT_FALSE(b.from_player);
  EXPECT_FALSE(b.explosion);
  // From the origin to (-6, 0, 8) the unit direction has an x of about -0.6. The bounds check the
  // sign and that the direction is not purely sideways.
  EXPECT_GT(b.direction.x, -1.0f);
  EXPECT_LT(b.direction.x, 0.0f) << "travelling towards it";
}

TEST_F(KitTest, OverLowCoverTheHeadIsSeenAndShotAtAndACrouchedBodyHides) {
  // A marker 6 m from a body with a bunker 1 m in front of it, as tall as the case says; the
  // body stands (1.8 m) or crouches (1 m).
  // Ten shots with an accuracy of 1 land on the body in the open, about half of them on a
  // head over cover (a smaller mark), none through cover.
  struct Case {
    const char* what;
    float cover, body;
    bool seen;
    float seen_at;  // height of the point seen
    size_t blows_at_least, blows_at_most;
  } cases[] = {
      {"no cover: the middle of the body", 0.0f, 1.8f, true, 0.9f, 10, 10},
      {"standing behind a waist-high bunker: the head", 1.0f, 1.8f, true, 1.8f - eng::kHeadBelowTop, 2, 8},
      {"crouched behind it: nothing", 1.0f, 1.0f, false, 0.0f, 0, 0},
      {"behind a wall: nothing", 2.4f, 1.8f, false, 0.0f, 0, 0},
  };
  ground();
  eng::Object* shooter = npc("Shooter", {0, 0, 0});
  shooter->get<eng::NpcBrain>()->set_enabled(false);
  auto* attack = shooter->get<eng::NpcAttack>();
  attack->accuracy_near = attack->accuracy_far = 1.0f;
  eng::Object* body = target("Body", {0, 0, 6});
  auto* capsule = body->get<eng::CapsuleCollider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The centre is at half the height, so the cover stands on the ground. A height of zero means
    // no object at all, not a flat box.
    eng::Object* cover = c.cover > 0.0f ? wall("Cover", {0, c.cover / 2, 5}, {4, c.cover, 0.5f}) : nullptr;
    capsule->set_height(c.body);
    capsule->set_center({0, c.body / 2, 0});
    // One target serves all the cases, so blows from the case before have to be dropped.
    body->get<Dummy>()->blows.clear();
    frames(2);
    const std::optional<glm::vec3> seen = attack->seen_point(*body);
    ASSERT_EQ(seen.has_value(), c.seen);
    if (seen) {
      EXPECT_NEAR(seen->y, c.seen_at, 1e-3f);
    }
    for (int i = 0; i < 10; ++i) {
      // A little over the interval, so the marker is ready each time and fire_at returns true even
      // where nothing can be seen.
      seconds(attack->fire_interval + 0.02f);
      EXPECT_TRUE(attack->fire_at(*body));
    }
    const size_t blows = body->get<Dummy>()->blows.size();
    EXPECT_GE(blows, c.blows_at_least) << "the shots go at what it sees";
    EXPECT_LE(blows, c.blows_at_most);
    // Otherwise this cover would still stand in the next case, next to the new one.
    if (cover) engine.remove(cover);
  }
}

TEST_F(KitTest, AHostileBackOnTheWatchedSpotIsShotAtSooner) {
  // The target shows itself, is out of sight for 2 s (longer than a glance away) and shows
  // itself again: on the same spot the enemy fires after half its reaction time of 1 s (the
  // AI thinks every 0.25 s), three metres aside after all of it.
  struct Case {
    const char* what;
    float step_aside;
    // Seconds since the target came back: no shot up to the first, at least one by the second. On
    // the same spot, half of 1 s plus up to 0.25 s of thinking gives 0.5 to 0.75; moved aside it
    // gives 1.0 to 1.25. Both fit inside their windows with some slack.
    float not_before, fired_by;
  } cases[] = {
      {"back on the same spot", 0.0f, 0.4f, 1.0f},
      {"back three metres aside", 3.0f, 0.9f, 1.55f},
  };
  ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* enemy = npc("Enemy", {0, 0, 0});
    auto* brain = enemy->get<eng::NpcBrain>();
    brain->reaction_time = 1.0f;
    brain->advance = false;
    // A case lasts at most 1.6 + 2.0 + 1.55 = 5.15 s, so a burst of 20 s cannot end within it.
    brain->burst_min = brain->burst_max = 20.0f;  // no running to cover in between
    brain->hide_min = brain->hide_max = 20.0f;
    auto* attack = enemy->get<eng::NpcAttack>();
    attack->fire_interval = 0.05f;
    eng::Object* player = target("Player", {4.0f, 0, 10});
    seconds(1.6f);
    ASSERT_GT(attack->shots_fired(), 0) << "it saw the target and fired";
    player->set_active(false);  // out of sight
    seconds(2.0f);
    // Read at the end of the hidden time, so shots fired before or during it do not count towards
    // the return.
    const int before = attack->shots_fired();
    player->transform().set_position({4.0f + c.step_aside, 0, 10});
    player->set_active(true);
    seconds(c.not_before);
    EXPECT_EQ(attack->shots_fired(), before) << "it still needs a moment";
    seconds(c.fired_by - c.not_before);
    EXPECT_GT(attack->shots_fired(), before);
    // The next case needs an enemy with no memory of a watched spot, so both are removed and a
    // frame is run before new ones are made.
    engine.remove(enemy);
    engine.remove(player);
    frames(1);
  }
}

// Friend is nearer, 4 m away against 5 m for Foe, so picking Foe as the nearest hostile shows that
// sides are compared before distance. Firing straight at Friend still takes no hit points.
TEST_F(KitTest, ShotsNeverHurtTheShootersOwnSide) {
  ground();
  eng::Object* shooter = npc("Shooter", {0, 0, 0}, 1);
  shooter->get<eng::NpcBrain>()->set_enabled(false);
  auto* attack = shooter->get<eng::NpcAttack>();
  attack->accuracy_near = attack->accuracy_far = 1.0f;
  eng::Object* friend_ = npc("Friend", {0, 0, 4}, 1);
  friend_->get<eng::NpcBrain>()->set_enabled(false);
  eng::Object* foe = npc("Foe", {3, 0, 4}, 0);
  foe->get<eng::NpcBrain>()->set_enabled(false);
  frames(1);
  EXPECT_FALSE(attack->hostile(*friend_));
  EXPECT_TRUE(attack->hostile(*foe));
  EXPECT_EQ(attack->nearest_visible_hostile(), foe);
  attack->fire_at(*friend_);
  EXPECT_FLOAT_EQ(friend_->get<eng::NpcDamage>()->hit_points, 100);
  // Waits out the interval so that the shot at Foe is not refused because of the one before.
  seconds(attack->fire_interval + 0.05f);
  attack->fire_at(*foe);
  EXPECT_FLOAT_EQ(foe->get<eng::NpcDamage>()->hit_points, 100 - attack->damage);
}

// Checked at 0.7 s, inside the 1 s reaction time, and again at 1.7 s, which leaves room for the
// reaction and the next round of thinking.
TEST_F(KitTest, AnEnemyThatSeesTheTargetShootsAfterItsReactionTime) {
  ground();
  eng::Object* enemy = npc("Enemy", {0, 0, 0});
  auto* brain = enemy->get<eng::NpcBrain>();
  brain->reaction_time = 1.0f;
  brain->advance = false;
  auto* attack = enemy->get<eng::NpcAttack>();
  eng::Object* player = target("Player", {0, 0, 10});
  auto* animator = enemy->get<eng::StateAnimator>();
  seconds(0.7f);
  EXPECT_EQ(attack->shots_fired(), 0) << "still reacting";
  EXPECT_FALSE(animator->get_bool("Attacking"));
  seconds(1.0f);
  EXPECT_EQ(brain->state(), eng::NpcBrain::State::Attack);
  EXPECT_TRUE(animator->get_bool("Attacking"));
  EXPECT_FALSE(animator->get_bool("Idle"));
  EXPECT_GE(attack->shots_fired(), 1);
  EXPECT_EQ(brain->target(), player);
  const float facing = glm::dot(enemy->transform().forward(), glm::vec3(0, 0, 1));
  // A dot product of 0.95 allows about 18 degrees off the +z direction, where the target stands.
  EXPECT_GT(facing, 0.95f) << "turned to the target";
}

TEST_F(KitTest, AnEnemyWithNobodyInViewWalksRoundCoverTowardsTheTarget) {
  ground(60);
  wall("Wall", {0, 1, 6}, {10, 2, 1});
  eng::Object* enemy = npc("Enemy", {0, 0, 0});
  enemy->get<eng::NpcBrain>()->preferred_range = 6.0f;
  target("Player", {0, 0, 16});
  bool walked = false;
  // Twenty seconds at 60 frames each is the limit; the loop ends at the first shot.
  for (int i = 0; i < 60 * 20; ++i) {
    frames(1);
    // Latched, because the walk may be over by the time the loop ends.
    walked = walked || enemy->get<eng::StateAnimator>()->get_bool("Walk");
    // The wall covers x from -5 to 5 and z from 5.5 to 6.5. The forbidden area is 0.4 wider on
    // each side, just over the capsule's radius of 0.35, so the body may not sink into the wall
    // either.
    EXPECT_FALSE(std::abs(enemy->transform().position().x) < 5.4f &&
                 std::abs(enemy->transform().position().z - 6.0f) < 0.9f)
        << "never inside the wall";
    if (enemy->get<eng::NpcAttack>()->shots_fired() > 0) break;
  }
  EXPECT_TRUE(walked);
  EXPECT_GT(enemy->get<eng::NpcAttack>()->shots_fired(), 0) << "it found a way to see the target";
}

// A marker held below the eyes: at 1.1 m, with the eyes at 1.5 m.
eng::Object* hold_marker_low(eng::Object* npc) {
  eng::Object* muzzle = npc->engine().create_object("Muzzle", npc);
  muzzle->transform().set_local_position({0, 1.1f, 0.3f});
  npc->get<eng::NpcAttack>()->muzzle.reset(muzzle);
  return muzzle;
}

TEST_F(KitTest, AMarkerBlockedBelowTheEyesCountsEveryShotWhateverTheDraw) {
  // The target 10 m off; 2 m in front of the shooter, as wide as the case says, a bunker whose
  // top (1.25 m) the eyes' line clears and the marker's line does not. Far off, most shots
  // are drawn beside the body; each one still meets the bunker on the way to what is seen.
  struct Case {
    const char* what;
    float accuracy;
    bool bunker;
    int blocked_after_four;
  } cases[] = {
      {"drawn at the body, bunker in the way", 1.0f, true, 4},
      {"drawn beside the body, bunker in the way", 0.0f, true, 4},
      {"drawn beside the body, clear line", 0.0f, false, 0},
      {"drawn at the body, clear line", 1.0f, false, 0},
  };
  ground();
  eng::Object* body = target("Body", {0, 0, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* shooter = npc("Shooter", {0, 0, 0});
    shooter->get<eng::NpcBrain>()->set_enabled(false);
    hold_marker_low(shooter);
    auto* attack = shooter->get<eng::NpcAttack>();
    eng::Object* bunker = c.bunker ? wall("Bunker", {0, 0.625f, 2}, {4, 1.25f, 0.5f}) : nullptr;
    attack->accuracy_near = attack->accuracy_far = c.accuracy;
    frames(2);
    ASSERT_TRUE(attack->can_see(*body)) << "the eyes see over the bunker";
    for (int i = 0; i < 4; ++i) {
      seconds(attack->fire_interval + 0.02f);
      EXPECT_TRUE(attack->fire_at(*body));
    }
    EXPECT_EQ(attack->blocked_in_a_row(), c.blocked_after_four);
    EXPECT_TRUE(body->get<Dummy>()->blows.empty() || !c.bunker) << "the bunker stops the shots";
    if (bunker) engine.remove(bunker);
    engine.remove(shooter);
    frames(1);
  }
}

TEST_F(KitTest, AnEnemyWhoseEyesSeePastCoverItsShotsCannotPassStepsAsideAndHits) {
  // As above with a narrow bunker, far enough off that one shot in ten is drawn at the body:
  // the enemy learns that its shots stop on the bunker, steps aside to a clear line and hits.
  ground();
  wall("Bunker", {0, 0.625f, 2}, {1.0f, 1.25f, 0.5f});
  eng::Object* enemy = npc("Enemy", {0, 0, 0});
  hold_marker_low(enemy);
  auto* brain = enemy->get<eng::NpcBrain>();
  brain->reaction_time = 0.3f;
  brain->advance = false;
  brain->burst_min = brain->burst_max = 30.0f;  // no running to cover in between
  auto* attack = enemy->get<eng::NpcAttack>();
  attack->accuracy_near = attack->accuracy_far = 0.1f;
  attack->fire_interval = 0.3f;
  eng::Object* body = target("Player", {0, 0, 10});
  seconds(25.0f);
  EXPECT_GT(attack->shots_fired(), 30);
  EXPECT_FALSE(body->get<Dummy>()->blows.empty()) << "from beside the bunker its shots land";
  EXPECT_GT(std::abs(enemy->transform().position().x), 0.5f) << "it stepped aside";
}

TEST_F(KitTest, AFightingEnemyFarBeyondItsRangeClosesInFromCoverToCover) {
  // The target 34 m off in the open with low bunkers along the way; the enemy fights best at
  // 8 m. Holding its ground (advance off) it stays where it is; else it closes in by bounds to
  // about 1.3 times that range and fights from there.
  struct Case {
    const char* what;
    bool advance;
    float nearer_than, farther_than;
  } cases[] = {
      {"closing in", true, 16.0f, 6.0f},
      {"holding its ground", false, 35.0f, 33.0f},
  };
  ground(90);
  for (float z : {6.0f, 12.0f, 18.0f, 24.0f}) wall("Bunker", {2.5f, 0.5f, z}, {1.0f, 1.0f, 1.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* enemy = npc("Enemy", {0, 0, -4});
    auto* brain = enemy->get<eng::NpcBrain>();
    brain->preferred_range = 8.0f;
    brain->reaction_time = 0.3f;
    brain->burst_min = brain->burst_max = 0.5f;
    brain->advance = c.advance;
    auto* attack = enemy->get<eng::NpcAttack>();
    attack->accuracy_near = attack->accuracy_far = 0.0f;
    attack->fire_interval = 0.3f;
    eng::Object* player = target("Player", {0, 0, 30});
    seconds(30.0f);
    EXPECT_GT(attack->shots_fired(), 5) << "it fought on the way";
    const float apart = glm::distance(enemy->transform().position(), player->transform().position());
    EXPECT_LT(apart, c.nearer_than);
    EXPECT_GT(apart, c.farther_than);
    engine.remove(enemy);
    engine.remove(player);
    frames(1);
  }
}

TEST_F(KitTest, ATeamMateFollowsThePlayerWhenThereIsNobodyToFight) {
  ground(60);
  eng::Object* mate = npc("Mate", {0, 0, 0}, 0);
  mate->get<eng::NpcBrain>()->follow_distance = 3.0f;
  eng::Object* player = target("Player", {0, 0, 2});
  // The player is 2 m away, inside the follow distance of 3, so the mate should hardly move.
  seconds(1.0f);
  EXPECT_LT(glm::distance(mate->transform().position(), glm::vec3(0, 0, 0)), 0.3f) << "near enough: it stays";
  player->transform().set_position({12, 0, 10});
  seconds(8.0f);
  const float apart = glm::distance(mate->transform().position(), player->transform().position());
  EXPECT_LT(apart, 3.5f);
  EXPECT_GT(apart, 1.0f) << "it keeps a little way off";
  EXPECT_EQ(mate->get<eng::NpcAttack>()->shots_fired(), 0) << "the player is on its side";
}

// The objects carry a NavAgent and no brain, so the spacing at the end is the agents' own doing.
// Four starts at x = -4, -1, 2 and 5 lead to one point; all must end within 2.5 m of it and more
// than 0.7 m from one another.
TEST_F(KitTest, AgentsSentToOnePointEndUpApart) {
  ground(40);
  std::vector<eng::NavAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    eng::Object* o = engine.create_object("Agent" + std::to_string(i));
    o->transform().set_position({static_cast<float>(i * 3 - 4), 0, -8});
    agents.push_back(o->add<eng::NavAgent>());
  }
  frames(1);
  for (auto* a : agents) EXPECT_TRUE(a->set_destination({0, 0, 6}));
  seconds(10.0f);
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(glm::distance(agents[i]->transform().position(), glm::vec3(0, 0, 6)), 2.5f);
    // Starting at i + 1 compares each pair once and never an agent with itself.
    for (size_t j = i + 1; j < agents.size(); ++j)
      EXPECT_GT(glm::distance(agents[i]->transform().position(), agents[j]->transform().position()), 0.7f)
          << i << " and " << j;
  }
}

}  // namespace

// The agents a neighbour search gives are a superset of those truly within reach, in the
// order of the agent list, wherever they stand (across cell edges, on negative ground, far
// off) and after moves within the frame: the agent's own steps and small shoves from outside.
TEST_F(KitTest, NeighbourSearchFindsEveryAgentWithinReachInListOrder) {
  ground(40);
  std::vector<eng::NavAgent*> agents;
  eng::Random random(7);
  for (int i = 0; i < 60; ++i) {
    eng::Object* o = engine.create_object("Agent" + std::to_string(i));
    glm::vec3 p(random.range(-9.0f, 9.0f), 0.0f, random.range(-9.0f, 9.0f));
    if (i % 10 == 0) p = glm::vec3(2.0f * static_cast<float>(i / 10 - 3), 0.0f, -2.0f);  // on cell edges
    if (i == 59) p = glm::vec3(5000.0f, 0.0f, -5000.0f);
    o->transform().set_position(p);
    agents.push_back(o->add<eng::NavAgent>());
    if (i % 7 == 0) agents.back()->radius = 0.9f;
  }
  frames(1);
  eng::NavWorld& world = eng::NavWorld::of(engine);
  auto check = [&](const char* when) {
    for (int q = 0; q < 200; ++q) {
      const glm::vec3 at(random.range(-11.0f, 11.0f), 0.0f, random.range(-11.0f, 11.0f));
      const float reach = q % 3 == 0 ? 0.9f : 0.4f;
      const std::span<eng::NavAgent* const> found = world.agents_near(at, reach);
      const std::vector<eng::NavAgent*> near(found.begin(), found.end());
      const auto& all = world.agents();
      size_t last = 0;
      for (eng::NavAgent* a : near) {
        const auto place = static_cast<size_t>(std::find(all.begin(), all.end(), a) - all.begin());
        ASSERT_LT(place, all.size()) << when;
        EXPECT_TRUE(a == near.front() || place > last) << when << ": out of list order";
        last = place;
      }
      for (eng::NavAgent* a : all) {
        glm::vec3 d = a->transform().position() - at;
        d.y = 0.0f;
        if (glm::length(d) < reach + a->radius) {
          EXPECT_NE(std::find(near.begin(), near.end(), a), near.end())
              << when << ": " << a->object().name() << " missed from " << at.x << "," << at.z;
        }
      }
    }
  };
  check("placed");
  for (size_t i = 0; i < agents.size(); ++i) {
    eng::Transform& t = agents[i]->transform();
    if (i % 2 == 0) {
      t.set_position(t.position() + glm::vec3(random.range(-3.0f, 3.0f), 0.0f, random.range(-3.0f, 3.0f)));
      world.agent_moved(*agents[i]);  // its own step
    } else if (i % 3 == 0) {
      t.set_position(t.position() + glm::vec3(0.3f, 0.0f, -0.3f));  // a shove within the margin
    }
  }
  check("moved within the frame");
  agents[3]->set_enabled(false);
  check("one gone");
  frames(1);
  check("next frame");
}
