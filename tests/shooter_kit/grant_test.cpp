// Ammunition grants: linking to the player's weapon of their number, the hook points at start
// and enable, and the kit's own add-ammunition.

#include "kit_fixture.h"
#include "platform/engine/log.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/fading_decal.h"
#include "platform/shooter_kit/object_pool.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/stuck_projectile.h"
#include "platform/shooter_kit/weapon.h"

namespace kit {
namespace {

// The player owns the rifle, number 1, and starts with it in hand; the shotgun, number 4, is on
// the rig but not owned. The rifle's grant sits on the weapon's own object, so it is enabled and
// disabled with the rifle.
class GrantTest : public KitTest {
 protected:
  void SetUp() override {
    // Comes first, since weapon() hangs weapons under the camera and lists them on the player that
    // this makes.
    make_player();
    rifle = weapon("Rifle", 1, true);
    shotgun = weapon("Shotgun", 4, false);
    rifle_grant = rifle->object().add<eng::AmmoGrant>();
    rifle_grant->weapon_number = 1;
    rifle_grant->amount = 5;
    player->start_weapon = 1;
  }
  eng::Weapon* rifle = nullptr;
  eng::Weapon* shotgun = nullptr;
  eng::AmmoGrant* rifle_grant = nullptr;
};

TEST_F(GrantTest, AtStartAGrantLinksToTheWeaponOfItsNumberBeforeTheGameHearsOfIt) {
  // Outside the player's hierarchy, so the link has to come from the weapon number and not from a
  // parent.
  eng::Object* box_of_shells = engine.create_object("ShellBox");
  auto* loose = box_of_shells->add<eng::AmmoGrant>();
  loose->weapon_number = 4;
  start();
  EXPECT_EQ(rifle_grant->weapon.get(), rifle);
  EXPECT_EQ(loose->weapon.get(), shotgun) << "a grant lying in the world finds the player too";
  // The hook writes " linked" only if the weapon was set when it ran, so this proves the order and
  // not just the result.
  EXPECT_EQ(hooks.count("grant_started:Rifle linked"), 1);
  EXPECT_EQ(hooks.count("grant_started:ShellBox linked"), 1);
}

TEST_F(GrantTest, EveryEnableOfTheWeaponObjectIsReportedAndTheWeaponInHandComesLast) {
  // Made after the rifle, so creation order alone would enable it last.
  eng::Weapon* other = weapon("Other", 2, true);
  other->object().add<eng::AmmoGrant>()->weapon_number = 2;
  start();
  // Both weapon objects start with the scene (Other after Rifle); the one in hand is enabled
  // last, so a game following the enables knows which is in hand.
  ASSERT_FALSE(hooks.calls.empty());
  std::vector<std::string> enables;
  for (const std::string& c : hooks.calls)
    if (c.rfind("grant_enabled:", 0) == 0) enables.push_back(c);
  ASSERT_FALSE(enables.empty());
  EXPECT_EQ(enables.back(), "grant_enabled:Rifle");
  EXPECT_EQ(hooks.count("grant_started:Other linked"), 1) << "a weapon put away has started all the same";
  // Starting up may enable the rifle more than once, so the test compares counts: away to 2 and
  // back to 1 adds exactly one.
  const int before = hooks.count("grant_enabled:Rifle");
  EXPECT_TRUE(player->select_weapon(2));
  EXPECT_TRUE(player->select_weapon(1));
  EXPECT_EQ(hooks.count("grant_enabled:Rifle"), before + 1);
  EXPECT_FALSE(other->object().active());
}

// The kit's add-ammunition by cases: reserve and maximum before, reserve after.
struct TopUp {
  int reserve, max, amount, after;
};
class TopUpTest : public GrantTest, public ::testing::WithParamInterface<TopUp> {};

TEST_P(TopUpTest, TheReserveGrowsByTheAmountUpToTheMaximum) {
  const TopUp c = GetParam();
  rifle->reserve = c.reserve;
  rifle->max_reserve = c.max;
  rifle_grant->amount = c.amount;
  start();
  // Must follow start(), which links the grant to the rifle. The reserve becomes the smaller of
  // reserve + amount and the maximum: 58 + 5 = 63 is cut to 60.
  rifle_grant->add_ammunition();
  EXPECT_EQ(rifle->reserve, c.after);
  EXPECT_TRUE(rifle->object().active()) << "a weapon placed in the scene stays";
}

// Room to spare, cut off at the maximum, already full, and a grant of nothing to an empty reserve.
INSTANTIATE_TEST_SUITE_P(Cases, TopUpTest,
                         ::testing::Values(TopUp{50, 60, 5, 55}, TopUp{58, 60, 5, 60}, TopUp{60, 60, 5, 60},
                                           TopUp{0, 60, 0, 0}));

TEST_F(GrantTest, AGrantForAWeaponNotOwnedGivesItAndPutsItInHand) {
  auto* grant = shotgun->object().add<eng::AmmoGrant>();
  grant->weapon_number = 4;
  grant->amount = 6;
  start();
  // Without the rifle in hand first, the switch to the shotgun below would prove nothing.
  ASSERT_EQ(player->current_weapon(), rifle);
  grant->add_ammunition();
  EXPECT_TRUE(shotgun->owned);
  EXPECT_EQ(player->current_weapon(), shotgun);
  EXPECT_TRUE(shotgun->object().active());
  EXPECT_FALSE(rifle->object().active());
}

TEST_F(GrantTest, AGameThatAddsAmmunitionItselfReplacesTheKitsRule) {
  // The recording hook returns this value, and true tells the kit to leave out its own adding.
  hooks.replace_add_ammunition = true;
  rifle->reserve = 0;
  start();
  rifle_grant->add_ammunition();
  EXPECT_EQ(rifle->reserve, 0);
  EXPECT_EQ(hooks.count("add_ammunition:Rifle"), 1);
  rifle_grant->kit_add_ammunition();  // the kit's own rule stays at hand for such a game
  EXPECT_EQ(rifle->reserve, 5);
}

TEST_F(GrantTest, APooledPickUpUsedUpGoesBackToItsPoolAndLetsGoOfWhatIsStuckToIt) {
  eng::Object* blueprint = engine.create_template("Pickup");
  blueprint->add<eng::AmmoGrant>()->weapon_number = 1;
  eng::Object* pool_object = engine.create_object("Pool");
  auto* pool = pool_object->add<eng::ObjectPool>();
  pool->templates = {nullptr, blueprint};
  pool->size = 2;
  start();
  rifle->reserve = 0;
  eng::Object* pickup = pool->take(1, glm::vec3(3, 0, 3), glm::quat(1, 0, 0, 0));
  ASSERT_NE(pickup, nullptr);
  auto* grant = pickup->get<eng::AmmoGrant>();
  // The copy was taken after start() and no frame follows, so its start step has not linked it.
  // The test sets the weapon itself, along with the pool and the entry to go back to.
  grant->pool_index = 1;
  grant->pool.reset(pool);
  grant->weapon.reset(rifle);
  // Hung under the pick-up, so unless it is let go it would be put away in the pool too.
  eng::Object* arrow = engine.create_object("Arrow", pickup);
  arrow->add<eng::StuckProjectile>();
  grant->add_ammunition();
  // The blueprint sets no amount, so this is the default of one.
  EXPECT_EQ(rifle->reserve, 1);
  EXPECT_FALSE(pickup->active_self());
  EXPECT_EQ(pickup->parent(), pool_object);
  EXPECT_EQ(arrow->parent(), nullptr) << "the stuck projectile fell off";
  EXPECT_TRUE(arrow->get<eng::StuckProjectile>()->falling);
  EXPECT_EQ(arrow->tag(), "Usable");
}

// A pick-up that names a pool which did not make it cannot go back there: it stays, and the
// log says so instead of the refusal passing unseen.
TEST_F(GrantTest, APickUpItsPoolDidNotMakeStaysAndIsLogged) {
  eng::Object* pool_object = engine.create_object("Pool");
  auto* pool = pool_object->add<eng::ObjectPool>();
  eng::Object* pickup = engine.create_object("PlacedPickup");
  auto* grant = pickup->add<eng::AmmoGrant>();
  grant->weapon_number = 1;
  start();
  rifle->reserve = 0;
  grant->pool_index = 1;
  grant->pool.reset(pool);
  grant->weapon.reset(rifle);
  // Drops what start-up logged, so the message found below comes from the grant call.
  eng::log().clear();
  grant->add_ammunition();
  // The ammunition is added even though the return to the pool is refused.
  EXPECT_EQ(rifle->reserve, 1);
  EXPECT_TRUE(pickup->active_self()) << "it stays where it is";
  EXPECT_EQ(pickup->parent(), nullptr);
  EXPECT_TRUE(eng::log().contains("ammunition grant \"PlacedPickup\" was not made by its pool"));
}

}  // namespace
}  // namespace kit
