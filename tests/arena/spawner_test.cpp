// The squad spawner on small scenes: squad size by level, one enemy per spawn point, the
// purchased team-mates, team-up placement and the survival top-up with its threshold.
#include <set>

#include "arena_fixture.h"
#include "game/shop/weapon_caches.h"
#include "names/progress_keys.h"
#include "platform/store/store_access.h"

namespace arena_test {
namespace {

using game::Spawner;

// Rounds x and z to tenths of a unit, so tiny float differences do not split one place in two. The
// set merges equal places: its size matches the number of objects only when no two share a spot.
// Height is ignored.
std::set<std::pair<int, int>> grid_positions(const std::vector<eng::Object*>& objects) {
  std::set<std::pair<int, int>> out;
  for (const eng::Object* o : objects) {
    const glm::vec3 p = o->transform().position();
    out.emplace(static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.z * 10)));
  }
  return out;
}

class SpawnerTest : public ArenaTest {
 protected:
  // The two looks go by separate names, so a squad is the sum of both. The list is gathered anew
  // on each call and follows removals and top-ups.
  std::vector<eng::Object*> squad() const {
    std::vector<eng::Object*> all = named("Enemy");
    for (eng::Object* o : named("EnemyGirl")) all.push_back(o);
    return all;
  }
};

TEST_F(SpawnerTest, SquadIsMinimumPlusLevelAtMostOnePerSpawnPoint) {
  // Level index 15 on the minimum of 8 asks for 23 enemies, fewer than the 30 points.
  eng::store().set_int(game::keys::kSelectLevel, 15);
  Spawner* s = spawner(30);
  ASSERT_EQ(s->randomNumbers.size(), 30u);
  const auto members = squad();
  EXPECT_EQ(members.size(), 23u);
  EXPECT_EQ(grid_positions(members).size(), 23u) << "two enemies on one spawn point";
  // Each member stands on the spawn point of its ordering slot; the last one's index is kept.
  std::set<std::pair<int, int>> expected;
  // A slot is a place in the shuffled ordering; randomNumbers turns it into an index of enemies.
  // The squad takes slots 0 to 22.
  for (size_t i = 0; i < 23; ++i) {
    const glm::vec3 p = s->enemies[static_cast<size_t>(s->randomNumbers[i])]->transform().position();
    expected.emplace(static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.z * 10)));
  }
  EXPECT_EQ(grid_positions(members), expected);
  EXPECT_EQ(Spawner::randEnemy, s->randomNumbers[22]);
  // Both looks take part (one draw in two each).
  EXPECT_FALSE(named("Enemy").empty());
  // With even, independent draws, 23 of them all giving one look happens about once in four
  // million runs.
  EXPECT_FALSE(named("EnemyGirl").empty());
}

TEST_F(SpawnerTest, FewerSpawnPointsThanTheSquadFillsEveryPoint) {
  // The level asks for 23 again, but the 12 points cap the squad.
  eng::store().set_int(game::keys::kSelectLevel, 15);
  spawner(12);
  EXPECT_EQ(squad().size(), 12u);
  EXPECT_EQ(grid_positions(squad()).size(), 12u);
}

TEST_F(SpawnerTest, LastLevelWonGivesTwentyFour) {
  eng::store().set_int(game::keys::kSelectLevel, 16);
  spawner(30);
  EXPECT_EQ(squad().size(), 24u);
}

TEST_F(SpawnerTest, NoSpawnPointsPlacesNobodyAndKeepsTheLatestIndex) {
  // The index is static and outlives a spawner, so a known value shows that an empty scene leaves
  // it untouched.
  Spawner::randEnemy = 5;
  Spawner* s = spawner(0);
  EXPECT_TRUE(squad().empty());
  EXPECT_TRUE(s->randomNumbers.empty());
  EXPECT_EQ(Spawner::randEnemy, 5);
}

TEST_F(SpawnerTest, OnlyAPurchaseKeyOfExactlyOneActivatesThatTeamMate) {
  eng::store().set_int(game::keys::purchased(game::keys::kBotKind, 0), 1);
  // 2 is not zero, so a plain non-zero check would wrongly activate this team-mate.
  eng::store().set_int(game::keys::purchased(game::keys::kBotKind, 1), 2);
  eng::store().set_int(game::keys::purchased(game::keys::kBotKind, 2), 1);
  Spawner* s = spawner(10);
  EXPECT_TRUE(s->NPCs[0]->active_self());
  EXPECT_FALSE(s->NPCs[1]->active_self());
  EXPECT_TRUE(s->NPCs[2]->active_self());
  EXPECT_FALSE(s->NPCs[3]->active_self());
}

TEST_F(SpawnerTest, TeamUpPutsOneTeamMateOnEveryTeamMateSpawnPoint) {
  // The mode is static: it is set before the spawner exists and cleared at the end, so that later
  // tests do not inherit it.
  game::WeaponCaches::game_ModeSelected = "TeamUpMode";
  Spawner* s = spawner(10, 5);
  EXPECT_TRUE(named("TeamMate").empty()) << "placed by a delayed call, not at creation";
  frames(1);
  const auto mates = named("TeamMate");
  EXPECT_EQ(mates.size(), 5u);
  EXPECT_EQ(grid_positions(mates).size(), 5u);
  EXPECT_EQ(s->randomNumbers.size(), 5u) << "the ordering is now the team-mate points'";
  frames(300);
  EXPECT_EQ(named("TeamMate").size(), 5u) << "once only";
  game::WeaponCaches::game_ModeSelected.clear();
}

TEST_F(SpawnerTest, SurvivalTopsUpAtSlotMinimumPlusOneBelowHalfTheMinimum) {
  game::WeaponCaches::game_ModeSelected = "SurvivalMode";
  Spawner* s = spawner(20);
  // Copied at creation, so the slots checked below stay those of the first ordering.
  const std::vector<int32_t> order = s->randomNumbers;
  auto spot = [&](size_t slot) { return s->enemies[static_cast<size_t>(order[slot])]->transform().position(); };
  auto someone_at = [&](glm::vec3 p) {
    for (eng::Object* o : squad())
      if (glm::distance(o->transform().position(), p) < 0.01f) return true;
    return false;
  };
  frames(1);
  ASSERT_EQ(squad().size(), 8u);
  // Four alive: 4 >= 8 / 2, nothing happens.
  for (int i = 0; i < 4; ++i) engine.remove(squad()[static_cast<size_t>(i)]);
  // Checks come two seconds apart; the extra tenth makes sure one has run.
  seconds(2.1f);
  EXPECT_EQ(s->minimumEnemies, 8);
  EXPECT_EQ(squad().size(), 4u);
  // Three alive: the next check raises the minimum and adds one standard enemy at slot 9.
  engine.remove(squad()[0]);
  frames(1);
  // The looks of the first squad are random, so only the change in this count tells which look was
  // added.
  const auto before = named("Enemy").size();
  seconds(2.0f);
  // 3 is below 8 / 2 = 4, so the minimum goes to 9, and that new value is also the slot used. The
  // first squad filled slots 0 to 7, which is why 8 is skipped.
  EXPECT_EQ(s->minimumEnemies, 9);
  EXPECT_EQ(squad().size(), 4u);
  EXPECT_EQ(named("Enemy").size(), before + 1) << "top-ups use the standard look only";
  EXPECT_TRUE(someone_at(spot(9)));
  EXPECT_FALSE(someone_at(spot(8))) << "slot 8 is never used";
  EXPECT_EQ(Spawner::randEnemy, order[9]);
  // 4 alive against 9 / 2 = 4: nothing more.
  seconds(4.0f);
  // The halving is in whole numbers: with 4.5 as the threshold, four alive would bring another
  // top-up.
  EXPECT_EQ(s->minimumEnemies, 9);
  EXPECT_EQ(squad().size(), 4u);
  game::WeaponCaches::game_ModeSelected.clear();
}

TEST_F(SpawnerTest, SurvivalThresholdRisesWithoutPlacingOnceSlotsRunOut) {
  game::WeaponCaches::game_ModeSelected = "SurvivalMode";
  // Ten points and a minimum of 9: the first raise gives slot 10, past the last slot, 9.
  Spawner* s = spawner(10, 0, 9);
  frames(1);
  ASSERT_EQ(squad().size(), 9u);
  for (eng::Object* o : squad()) engine.remove(o);
  seconds(2.1f);
  EXPECT_EQ(s->minimumEnemies, 10);
  EXPECT_TRUE(squad().empty());
  seconds(4.0f);
  // Two more checks raise it twice, since nobody is alive and nothing can be placed.
  EXPECT_EQ(s->minimumEnemies, 12);
  EXPECT_TRUE(squad().empty());
  game::WeaponCaches::game_ModeSelected.clear();
}

TEST_F(SpawnerTest, ModesDifferingInLetterCaseAreArcade) {
  // Every spawner of the scene keeps checking; none of them acts on these spellings.
  for (const char* mode : {"survivalmode", "SURVIVALMODE", "survivalMode ", "teamupmode", ""}) {
    SCOPED_TRACE(mode);
    game::WeaponCaches::game_ModeSelected = mode;
    // Four team-mate points, so a mode wrongly taken for team-up would show.
    Spawner* s = spawner(20, 4);
    frames(1);
    // With nobody alive, the survival rule would act on its next check, so an unchanged minimum
    // proves that the mode was not matched.
    for (eng::Object* o : squad()) engine.remove(o);
    seconds(4.1f);
    EXPECT_EQ(s->minimumEnemies, 8);
    EXPECT_TRUE(squad().empty());
    EXPECT_TRUE(named("TeamMate").empty());
  }
  game::WeaponCaches::game_ModeSelected.clear();
}

}  // namespace
}  // namespace arena_test
