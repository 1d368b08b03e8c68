// Civilians on a small scene: the four consecutive spots from the latest enemy's spawn
// index (held to 19), the templates of each level, and no civilians outside levels 0..15.
#include "arena_fixture.h"
#include "game/arena/civilian_spawner.h"
#include "names/progress_keys.h"
#include "platform/store/store_access.h"

namespace arena_test {
namespace {

using game::Spawner;

class CiviliansTest : public ArenaTest {
 protected:
  // A civilian spawner over `spots` spots 2 m apart; its start runs on the next frame.
  game::civilianSpawner* civilians(int spots) {
    t0 = prefab("Townsman", "civilian");
    t1 = prefab("Townswoman", "civilian");
    auto positions = points("Spot", spots, 80.0f);
    eng::Object* o = engine.create_object("Civilians");
    auto* c = o->add<game::civilianSpawner>();
    c->civPosition = positions;
    c->civilian = {t0, t1};
    frames(1);
    return c;
  }
  // Which template stands at spot k (its x is 2k), or "" for none.
  std::string at_spot(int k) const {
    for (const char* name : {"Townsman", "Townswoman"})
      for (const eng::Object* o : named(name))
        if (std::abs(o->transform().position().x - 2.0f * static_cast<float>(k)) < 0.01f) return name;
    return "";
  }
  int placed() const { return static_cast<int>(named("Townsman").size() + named("Townswoman").size()); }
  eng::Object* t0 = nullptr;
  eng::Object* t1 = nullptr;
};

TEST_F(CiviliansTest, LatestEnemyIndexAbove19IsHeldTo19AndWrittenBack) {
  Spawner::randEnemy = 25;
  eng::store().set_int(game::keys::kSelectLevel, 10);
  game::civilianSpawner* c = civilians(23);
  EXPECT_EQ(Spawner::randEnemy, 19);
  EXPECT_EQ(c->randCivPos1, 19);
  EXPECT_EQ(c->randCivPos4, 22);
  EXPECT_EQ(placed(), 3);
  EXPECT_EQ(at_spot(19), "Townsman");
  EXPECT_EQ(at_spot(20), "Townswoman");
  EXPECT_EQ(at_spot(21), "Townsman");
}

TEST_F(CiviliansTest, LevelThreeFromIndexZeroPlacesTheFirstTemplateAtTheFourthSpot) {
  Spawner::randEnemy = 0;
  eng::store().set_int(game::keys::kSelectLevel, 3);
  civilians(23);
  EXPECT_EQ(placed(), 1);
  EXPECT_EQ(at_spot(3), "Townsman");
}

TEST_F(CiviliansTest, LevelZeroPlacesBothTemplatesWithoutRotation) {
  Spawner::randEnemy = 7;
  eng::store().set_int(game::keys::kSelectLevel, 0);
  civilians(23);
  EXPECT_EQ(at_spot(7), "Townsman");
  EXPECT_EQ(at_spot(8), "Townswoman");
  EXPECT_EQ(placed(), 2);
  for (const eng::Object* o : named("Townsman")) EXPECT_FLOAT_EQ(o->transform().rotation().w, 1.0f);
}

TEST_F(CiviliansTest, LevelsOutsideTheTableAndMissingSpotsPlaceNobody) {
  eng::store().set_int(game::keys::kSelectLevel, 16);
  civilians(23);
  EXPECT_EQ(placed(), 0);
  eng::store().set_int(game::keys::kSelectLevel, -1);
  civilians(23);
  EXPECT_EQ(placed(), 0);
  // A scene with too few spots places the civilians it can and says why not the others.
  Spawner::randEnemy = 19;
  eng::store().set_int(game::keys::kSelectLevel, 10);
  civilians(20);
  EXPECT_EQ(placed(), 1);
  EXPECT_GE(eng::log().count("civPosition has no spot there"), 2);
}

}  // namespace
}  // namespace arena_test
