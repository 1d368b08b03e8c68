// Weapons: shots through the physics queries into damage receivers, the magazine and the
// reserve, reloading, shotgun pellets, piercing, melee swings, and the hook points around a
// hit.

#include <cmath>

#include "kit_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/grenade.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/touch_kit/virtual_controls.h"

namespace kit {
namespace {

using eng::ControlSource;

class WeaponTest : public KitTest {
 protected:
  // Everything is built before start(), which each test calls itself, so a test can still change
  // the weapon or add objects first. The target stands 8 units ahead at height 1.6, in the line of
  // a level shot along +z.
  void SetUp() override {
    make_player();
    gun = weapon("Gun", 3, true);
    gun->damage = 7;
    target = dummy("Target", glm::vec3(0, 1.6f, 8));
  }
  Dummy& hits() { return *target->get<Dummy>(); }
  // Runs two frames after the tap. The shot goes in the first of them, as the weapon frame test
  // below relies on.
  void tap_fire() {
    EXPECT_TRUE(controls().tap("Fire"));
    frame(2);
  }
  eng::Weapon* gun = nullptr;
  eng::Object* target = nullptr;
};

TEST_F(WeaponTest, AShotThatLandsIsOneBlowOfTheWeaponsDamageFromThePlayer) {
  start();
  tap_fire();
  ASSERT_EQ(hits().blows.size(), 1u);
  const eng::DamageEvent& blow = hits().blows[0];
  EXPECT_FLOAT_EQ(blow.amount, 7.0f);
  EXPECT_TRUE(blow.from_player);
  EXPECT_FALSE(blow.melee);
  EXPECT_EQ(blow.attacker, player_object);
  EXPECT_NEAR(blow.direction.z, 1.0f, 1e-4f);
  EXPECT_EQ(gun->magazine, 9);
  EXPECT_EQ(gun->hit_count, 1);
}

TEST_F(WeaponTest, AWallBetweenShieldsTheTargetAndAShotIntoTheOpenHitsNothing) {
  // The wall spans heights 0 to 3 and depths 3.75 to 4.25, so it crosses the line of fire halfway
  // to the target. The round is spent all the same.
  box("Wall", glm::vec3(0, 1.5f, 4), glm::vec3(4, 3, 0.5f));
  start();
  tap_fire();
  EXPECT_TRUE(hits().blows.empty());
  EXPECT_EQ(gun->magazine, 9);
}

TEST_F(WeaponTest, HeldFireKeepsFiringAtTheWeaponsRate) {
  start();
  EXPECT_TRUE(controls().hold("Fire", ControlSource::Script, true));
  // At 60 frames a second this is one shot every 6 frames. The ten shots also use up the full
  // magazine of 10, so a longer hold would run into a reload.
  frame(60);  // one second at 10 shots a second
  EXPECT_TRUE(controls().hold("Fire", ControlSource::Script, false));
  frame(2);
  EXPECT_EQ(hits().blows.size(), 10u);
}

TEST_F(WeaponTest, ASemiAutomaticWeaponFiresOncePerPress) {
  gun->automatic = false;
  start();
  // The button stays down for the whole second, which counts as a single press.
  EXPECT_TRUE(controls().hold("Fire", ControlSource::Script, true));
  frame(60);
  EXPECT_EQ(hits().blows.size(), 1u);
}

// Reloading, by cases: what is in the magazine and the reserve before, and after the reload.
struct ReloadCase {
  int magazine, reserve, size;
  int magazine_after, reserve_after;
};

// Builds on WeaponTest, so each case starts from the same gun and overwrites its counts before
// start().
class ReloadTest : public WeaponTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, AReloadPressFillsTheMagazineFromTheReserveAfterTheReloadTime) {
  const ReloadCase c = GetParam();
  gun->magazine = c.magazine;
  gun->reserve = c.reserve;
  gun->magazine_size = c.size;
  start();
  EXPECT_TRUE(controls().tap("Reload"));
  frame(2);
  EXPECT_EQ(gun->magazine, c.magazine) << "nothing moves before the reload time";
  // With the two frames above this makes 32, a little over half a second, and the reload has to
  // end between the two checks.
  frame(30);
  EXPECT_EQ(gun->magazine, c.magazine_after);
  EXPECT_EQ(gun->reserve, c.reserve_after);
  EXPECT_FALSE(gun->reloading());
}

// A reload moves the smaller of the free space and the reserve. With 3 of 10 loaded, 7 are
// missing: a reserve of 20 drops to 13, while a reserve of 4 gives all it has and leaves the
// magazine at 7.
INSTANTIATE_TEST_SUITE_P(Cases, ReloadTest,
                         ::testing::Values(ReloadCase{3, 20, 10, 10, 13},   // a full magazine's worth
                                           ReloadCase{3, 4, 10, 7, 0},      // the reserve runs out
                                           ReloadCase{10, 20, 10, 10, 20},  // already full: no reload
                                           ReloadCase{0, 0, 10, 0, 0}));    // nothing to reload from

TEST_F(WeaponTest, TheLastRoundStartsAReloadByItselfAndAnEmptyWeaponFiresNothing) {
  gun->magazine = 1;
  // With no reserve the automatic reload has nothing to load, so the two later taps really meet an
  // empty magazine.
  gun->reserve = 0;
  start();
  tap_fire();
  EXPECT_EQ(gun->magazine, 0);
  tap_fire();
  tap_fire();
  EXPECT_EQ(hits().blows.size(), 1u);
  EXPECT_EQ(gun->magazine, 0);

  gun->reserve = 5;
  tap_fire();  // the trigger on an empty magazine asks for the reload
  frame(40);
  EXPECT_EQ(gun->magazine, 5);
  EXPECT_EQ(gun->reserve, 0);
}

TEST_F(WeaponTest, NoShotGoesWhileTheGameStandsStill) {
  start();
  // Frames still run at scale 0, but game time doesn't advance; the tap must cost neither a blow
  // nor a round.
  engine.time().set_scale(0.0f);
  tap_fire();
  EXPECT_TRUE(hits().blows.empty());
  EXPECT_EQ(gun->magazine, 10);
}

TEST_F(WeaponTest, AShotgunShotCountsEveryPelletThatLandsAsOneShot) {
  gun->pellets = 6;
  // One degree over 8 units is a drift of about 0.14, small enough for all six pellets to land.
  gun->spread = 1.0f;
  start();
  tap_fire();
  EXPECT_EQ(hits().blows.size(), 6u);
  EXPECT_EQ(gun->hit_count, 6);
  EXPECT_EQ(gun->magazine, 9) << "one round for the whole shot";
  EXPECT_EQ(hooks.count("bullet_hit:Target first"), 6);
}

TEST_F(WeaponTest, APiercingShotCastsAgainBehindTheFirstTargetAndSaysSo) {
  gun->pierce = true;
  // Stands 4 units behind the target on the same line, so only a shot that goes on past the first
  // hit can reach it.
  eng::Object* behind = dummy("Behind", glm::vec3(0, 1.6f, 12));
  start();
  tap_fire();
  EXPECT_EQ(hits().blows.size(), 1u);
  EXPECT_EQ(behind->get<Dummy>()->blows.size(), 1u);
  EXPECT_EQ(hooks.count("bullet_hit:Target first"), 1);
  EXPECT_EQ(hooks.count("bullet_hit:Behind again"), 1);
}

TEST_F(WeaponTest, AGameThatHandlesTheHitItselfReplacesTheKitsDamage) {
  // The hook is still called for the hit, but the kit then leaves the damage to it.
  hooks.replace_bullet_hit = true;
  start();
  tap_fire();
  EXPECT_TRUE(hits().blows.empty());
  EXPECT_EQ(hooks.count("bullet_hit:Target first"), 1);
}

TEST_F(WeaponTest, TheWeaponFramePointComesAfterTheWeaponsOwnWorkEveryFrame) {
  start();
  // Drops the calls made during start(), so that only the two frames of tap_fire are counted.
  hooks.calls.clear();
  // Both frames must report 9. If the hook ran before the weapon's own work, the first would still
  // report 10.
  tap_fire();
  // The frame of the shot reports the magazine the shot left.
  EXPECT_EQ(hooks.count("weapon_frame:Gun magazine 9"), 2);
  EXPECT_EQ(hooks.count("weapon_frame:Gun magazine 10"), 0);
}

TEST_F(WeaponTest, AMeleeSwingLandsAfterItsDelayOnlyWithinReach) {
  // Takes the gun out of play so that the press reaches the knife alone.
  gun->object().set_active(false);
  eng::Weapon* knife = weapon("Knife", 6, true);
  // In frames the blow is due after about 6 and the swing ends after about 30. The checks come at
  // 2, 12 and 42 frames: before the blow, between blow and end, and after the swing.
  knife->melee_swing_delay = 0.5f;
  knife->melee_delay = 0.1f;
  knife->range = 2.0f;
  knife->damage = 30;
  player->start_weapon = 6;
  eng::Object* near_one = dummy("Near", glm::vec3(0, 1.6f, 1.5f));
  start();
  EXPECT_TRUE(controls().tap("Fire"));
  frame(2);
  EXPECT_TRUE(knife->melee_active);
  EXPECT_TRUE(near_one->get<Dummy>()->blows.empty()) << "the blow has not landed yet";
  frame(10);
  ASSERT_EQ(near_one->get<Dummy>()->blows.size(), 1u);
  EXPECT_TRUE(near_one->get<Dummy>()->blows[0].melee);
  EXPECT_TRUE(hits().blows.empty()) << "the target 8 units away is out of reach";
  frame(30);
  EXPECT_FALSE(knife->melee_active);
}

TEST_F(WeaponTest, TheEmptyHandsFireNothing) {
  gun->owned = false;
  eng::Weapon* hands = weapon("Hands", 0, true);
  hands->unarmed = true;
  player->start_weapon = 0;
  start();
  // Makes sure the hands were really selected, so the missing blow is not just the result of
  // having no weapon.
  EXPECT_EQ(player->current_weapon(), hands);
  tap_fire();
  EXPECT_TRUE(hits().blows.empty());
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// Answers "Detonate" as a mine does, counting the calls.
class Charge : public eng::Behaviour {
  ENG_CLASS(Charge, eng::Behaviour)

 public:
  int detonations = 0;
  void Detonate() { ++detonations; }
};

// Ties the method to its name, so that it can be called by the string "Detonate".
ENG_DESCRIBE(Charge, b) { b.method("Detonate", &Charge::Detonate); }

TEST_F(WeaponTest, AThrownWeaponThrowsACopyOfItsGrenadeWhichGoesOffAfterItsFuse) {
  eng::register_class<Charge>();
  gun->object().set_active(false);
  eng::Object* blueprint = engine.create_template("Grenade");
  auto* fuse = blueprint->add<eng::Grenade>();
  // The fuse lasts 60 frames and the linger 30 more. The checks fall at 2, 52, 67 and 107 frames
  // after the press: thrown, not yet gone off, gone off, removed.
  fuse->fuse = 1.0f;
  fuse->linger = 0.5f;
  blueprint->add<Charge>();
  blueprint->add<eng::RigidBody>()->set_mass(0.4f);
  blueprint->add<eng::SphereCollider>()->set_radius(0.1f);
  eng::Weapon* thrower = weapon("Thrower", 7, true);
  thrower->projectile.reset(blueprint);
  thrower->magazine = 1;
  player->start_weapon = 7;
  start();
  EXPECT_TRUE(controls().tap("Fire"));
  frame(2);
  EXPECT_EQ(thrower->magazine, 0);
  // Finds the thrown copy only. The template has the same name but isn't counted, or the size
  // would be 2 here and the list not empty at the end.
  std::vector<eng::Object*> thrown = engine.find_all_named("Grenade");
  ASSERT_EQ(thrown.size(), 1u);
  eng::Object* grenade = thrown[0];
  EXPECT_GT(grenade->get<eng::RigidBody>()->velocity().z, 5.0f) << "thrown along the view";
  frame(50);
  EXPECT_EQ(grenade->get<Charge>()->detonations, 0);
  frame(15);
  EXPECT_EQ(grenade->get<Charge>()->detonations, 1);
  EXPECT_TRUE(grenade->get<eng::Grenade>()->exploded);
  // The grenade is removed during these frames, so the pointer to it must not be used after this.
  frame(40);
  EXPECT_TRUE(engine.find_all_named("Grenade").empty()) << "removed once the blast has run";
  EXPECT_TRUE(controls().tap("Fire"));
  frame(2);
  EXPECT_TRUE(engine.find_all_named("Grenade").empty()) << "none left to throw";
}

}  // namespace
}  // namespace kit
