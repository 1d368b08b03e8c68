// How hard the enemies of each level fight: the factors on the template's settings by level
// index, and the spawner handing them to the enemies it places.
#include <gtest/gtest.h>

#include <vector>

#include "arena_fixture.h"
#include "game/arena/enemy_ramp.h"
#include "game/shop/weapon_caches.h"
#include "names/progress_keys.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/store/store_access.h"

namespace arena_test {
namespace {

using game::arena::enemy_ramp;
using game::arena::EnemyRamp;

TEST(EnemyRamp, FactorsByLevelIndex) {
  struct Case {
    int level_index;
    EnemyRamp want;
  };
  const std::vector<Case> cases = {
      {-3, {3.0f, 0.3f, 0.4f, 2.0f}},        // below the first level: as the first
      {0, {3.0f, 0.3f, 0.4f, 2.0f}},         // level 1: the gentlest
      {3, {2.8f, 0.37f, 0.46f, 1.9f}},       // level 4: the controls learnt, nine tenths left
      {7, {2.66f, 0.419f, 0.502f, 1.83f}},   // the slow middle
      {11, {2.52f, 0.468f, 0.544f, 1.76f}},  // level 12: the end of the middle
      {13, {1.76f, 0.734f, 0.772f, 1.38f}},  // even steps from there to the template
      {15, {1.0f, 1.0f, 1.0f, 1.0f}},        // level 16: the template as it is
      {16, {1.0f, 1.0f, 1.0f, 1.0f}},        // the last level replayed once won
      {40, {1.0f, 1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const EnemyRamp got = enemy_ramp(c.level_index);
    EXPECT_NEAR(got.reaction_time, c.want.reaction_time, 1e-4f) << "level index " << c.level_index;
    EXPECT_NEAR(got.accuracy, c.want.accuracy, 1e-4f) << "level index " << c.level_index;
    EXPECT_NEAR(got.burst, c.want.burst, 1e-4f) << "level index " << c.level_index;
    EXPECT_NEAR(got.fire_interval, c.want.fire_interval, 1e-4f) << "level index " << c.level_index;
  }
}

TEST(EnemyRamp, EveryLevelIsAtLeastAsHardAsTheOneBefore) {
  for (int i = 1; i <= 16; ++i) {
    const EnemyRamp easier = enemy_ramp(i - 1), harder = enemy_ramp(i);
    EXPECT_LE(harder.reaction_time, easier.reaction_time) << "level index " << i;
    EXPECT_GE(harder.accuracy, easier.accuracy) << "level index " << i;
    EXPECT_GE(harder.burst, easier.burst) << "level index " << i;
    EXPECT_LE(harder.fire_interval, easier.fire_interval) << "level index " << i;
    // No cliff: no factor moves by more than a fifth of its whole way in one level.
    EXPECT_LE(easier.reaction_time - harder.reaction_time, 2.0f * 0.2f) << "level index " << i;
    EXPECT_LE(harder.accuracy - easier.accuracy, 0.7f * 0.2f) << "level index " << i;
  }
}

class EnemyRampSpawnTest : public ArenaTest {
 protected:
  // Enemy templates with a brain and a marker set to known values (the last level's).
  void arm(eng::Object& t) {
    auto* brain = t.add<eng::NpcBrain>();
    brain->reaction_time = 1.0f;
    brain->burst_min = 2.0f;
    brain->burst_max = 4.0f;
    auto* attack = t.add<eng::NpcAttack>();
    attack->accuracy_near = 0.6f;
    attack->accuracy_far = 0.1f;
    attack->fire_interval = 1.0f;
  }
  std::vector<eng::Object*> squad() const {
    std::vector<eng::Object*> all = named("Enemy");
    for (eng::Object* o : named("EnemyGirl")) all.push_back(o);
    return all;
  }
  void expect_fights_as(const eng::Object& o, int level_index) const {
    const EnemyRamp r = enemy_ramp(level_index);
    const auto* brain = o.get<eng::NpcBrain>();
    const auto* attack = o.get<eng::NpcAttack>();
    ASSERT_TRUE(brain && attack);
    EXPECT_FLOAT_EQ(brain->reaction_time, 1.0f * r.reaction_time);
    EXPECT_FLOAT_EQ(brain->burst_min, 2.0f * r.burst);
    EXPECT_FLOAT_EQ(brain->burst_max, 4.0f * r.burst);
    EXPECT_FLOAT_EQ(attack->accuracy_near, 0.6f * r.accuracy);
    EXPECT_FLOAT_EQ(attack->accuracy_far, 0.1f * r.accuracy);
    EXPECT_FLOAT_EQ(attack->fire_interval, 1.0f * r.fire_interval);
  }
};

TEST_F(EnemyRampSpawnTest, SquadFightsAsItsLevelAsksAndTemplatesStayAsTheyAre) {
  arm(*enemy);
  arm(*enemy_girl);
  eng::store().set_int(game::keys::kSelectLevel, 0);
  spawner(20);
  ASSERT_EQ(squad().size(), 8u);
  for (const eng::Object* o : squad()) expect_fights_as(*o, 0);
  // The templates keep the last level's settings: the next squad is scaled from them again.
  EXPECT_FLOAT_EQ(enemy->get<eng::NpcBrain>()->reaction_time, 1.0f);
  EXPECT_FLOAT_EQ(enemy_girl->get<eng::NpcAttack>()->accuracy_near, 0.6f);
}

TEST_F(EnemyRampSpawnTest, LastLevelSquadAndSurvivalTopUps) {
  arm(*enemy);
  arm(*enemy_girl);
  game::WeaponCaches::game_ModeSelected = "SurvivalMode";
  eng::store().set_int(game::keys::kSelectLevel, 15);
  spawner(30, 0, 2);  // a squad of 2 + 15 = 17
  ASSERT_EQ(squad().size(), 17u);
  for (const eng::Object* o : squad()) expect_fights_as(*o, 15);
  // Down to none on level 5: the top-up fights as level 5 does.
  for (eng::Object* o : squad()) engine.remove(o);
  eng::store().set_int(game::keys::kSelectLevel, 4);
  frames(1);
  seconds(2.1f);
  ASSERT_EQ(squad().size(), 1u);
  expect_fights_as(*squad()[0], 4);
  game::WeaponCaches::game_ModeSelected.clear();
}

}  // namespace
}  // namespace arena_test
