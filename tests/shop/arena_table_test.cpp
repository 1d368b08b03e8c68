// The arena table and browsing with wrap-around.
#include <gtest/gtest.h>

#include <string>

#include "game/shop/arena_table.h"
#include "names/progress_keys.h"

namespace {

using namespace game::shop;

TEST(ArenaTable, FiveRows) {
  struct Row {
    int index;
    const char* name;
    int32_t price;
    bool needs_key;
    const char* level_set;
  };
  // Names are compared character by character, so the spaces around "City" are part of the
  // expected value. The last row has no level set, which the table gives as a null pointer.
  const Row rows[] = {{0, " City ", 0, false, "Only_de_city"},
                      {1, "De_Dust", 3000, true, "Only_de_city"},
                      {2, "De_Nuke", 5000, true, "Only_de_aztec"},
                      {3, "De_Aztec", 10000, true, "snow"},
                      {4, "snow", 10000, true, nullptr}};
  for (const Row& r : rows) {
    const auto e = arena_entry(r.index);
    // ASSERT leaves the test here when a row is absent, before the entry is read through.
    ASSERT_TRUE(e) << r.index;
    EXPECT_STREQ(e->name, r.name);
    EXPECT_EQ(e->price, r.price) << r.index;
    EXPECT_EQ(e->needs_key, r.needs_key) << r.index;
    if (r.level_set)
      EXPECT_STREQ(e->level_set, r.level_set) << r.index;
    else
      EXPECT_EQ(e->level_set, nullptr) << r.index;
  }
  EXPECT_FALSE(arena_entry(-1));
  EXPECT_FALSE(arena_entry(5));
}

TEST(ArenaBrowsing, WrapsAroundAtBothEnds) {
  struct Case {
    int index;
    int models;
    int next;
    int previous;
  };
  const Case cases[] = {
      {0, 5, 1, 4},  {4, 5, 0, 3}, {2, 5, 3, 1},
      {0, 3, 1, 2},  {2, 3, 0, 1}, {0, 1, 0, 0},  // one model: both directions stay
      {7, 3, 0, 6},  // an index beyond the models (set elsewhere): next wraps, previous steps down
      {0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(next_arena(c.index, c.models), c.next) << c.index << " of " << c.models;
    EXPECT_EQ(previous_arena(c.index, c.models), c.previous) << c.index << " of " << c.models;
  }
}

TEST(ArenaBrowsing, NextAllTheWayRoundComesBack) {
  for (int models = 1; models <= 5; ++models) {
    int index = 0;
    for (int step = 0; step < models; ++step) index = next_arena(index, models);
    EXPECT_EQ(index, 0) << models;
    // Starts from the 0 that the forward loop ended on. With three models the index runs 1, 2, 0
    // and then back through 2, 1, 0.
    for (int step = 0; step < models; ++step) index = previous_arena(index, models);
    EXPECT_EQ(index, 0) << models;
  }
}

// The level-unlock keys of the arena catalogue's rows are names stored in saved progress: they
// stay spelled as they always were, and arenas without levels (or outside the table) have none.
TEST(ArenaTable, LevelKeysKeepTheirStoredNames) {
  const struct {
    int arena, level;
    const char* key;
  } cases[] = {{0, 1, "aztec_Level1"},
               {0, 16, "aztec_Level16"},
               {1, 12, "city_Level12"},
               {2, 2, "dust_Level2"},
               {3, 1, ""},
               {4, 1, ""},
               {5, 1, ""},
               {-1, 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(game::keys::level_unlocked(c.arena, c.level), c.key) << c.arena;
}

}  // namespace
