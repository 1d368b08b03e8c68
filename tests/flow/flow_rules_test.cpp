// The rules of the game flow: which scene an arena index leads to, the level button names,
// which saved unlock values show a level as open, and coin arithmetic at the 32-bit ends.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/common/coin_balance.h"
#include "game/common/scene_routes.h"
#include "game/flow/level_buttons.h"

namespace {

using namespace game::flow;

TEST(ArenaScene, EveryRowOfTheArenaTableAndNothingOutsideIt) {
  // The scene number is the index plus one, so index 4 leads to the fifth arena. Outside 0 to 4,
  // including both ends of int, the answer is an empty name.
  const std::pair<int, const char*> cases[] = {
      {0, "PaintballArea01"},
      {1, "PaintballArea02"},
      {2, "PaintballArea03"},
      {3, "PaintballArea04"},
      {4, "PaintballArea05"},
      {5, ""},
      {-1, ""},
      {INT_MIN, ""},
      {INT_MAX, ""},
  };
  for (const auto& [index, scene] : cases) EXPECT_EQ(arena_scene(index), scene) << index;
}

// The line is built from the fixed text PaintballArea0 and the number, without looking at the
// table, so 9 gives 010 rather than 10.
TEST(ArenaScene, DiagnosticLineCarriesEveryDigitOfIndexPlusOne) {
  EXPECT_EQ(arena_log_line(0), "PaintballArea01");
  EXPECT_EQ(arena_log_line(9), "PaintballArea010");
  EXPECT_EQ(arena_log_line(-1), "PaintballArea00");
  // Adding one to the largest int does not fit in an int, so the sum has to be made in a wider
  // type to print 2147483648.
  EXPECT_EQ(arena_log_line(INT_MAX), "PaintballArea02147483648");
}

// The text may stand anywhere in the name, but upper and lower case must match.
TEST(MenuScene, NameContainingMenuIsTheMenu) {
  const std::pair<const char*, bool> cases[] = {
      {"Menu", true},      {"MainMenu", true}, {"Menu2", true}, {"menu", false}, {"PaintballArea01", false},
      {"tutorial", false}, {"", false},        {"Men", false}};
  for (const auto& [scene, menu] : cases) EXPECT_EQ(is_menu_scene(scene), menu) << scene;
}

// A 0 in the second column means that the name has no level. The near misses cover leading zeros,
// signs, blanks, other text before or after the number, and numbers outside 1 to 16.
TEST(LevelButton, OnlyTheSixteenExactNames) {
  const std::pair<const char*, int> cases[] = {
      {"LevelSelection1", 1},
      {"LevelSelection7", 7},
      {"LevelSelection10", 10},
      {"LevelSelection16", 16},
      {"LevelSelection0", 0},
      {"LevelSelection17", 0},
      {"LevelSelection01", 0},
      {"LevelSelection+1", 0},
      {"LevelSelection 1", 0},
      {"LevelSelection1 ", 0},
      {"levelselection1", 0},
      {"LevelSelection", 0},
      {"LevelSelection-1", 0},
      {"LevelSelection1a", 0},
      {"Back", 0},
      {"", 0},
      {"XLevelSelection1", 0},
      {"LevelSelection160", 0},
  };
  for (const auto& [name, level] : cases) {
    const auto got = level_button_number(name);
    // The missing result is tested by itself, so a function that returned the number 0 would fail.
    if (level == 0)
      EXPECT_FALSE(got.has_value()) << name;
    else
      EXPECT_EQ(got, level) << name;
  }
}

TEST(LevelUnlock, LevelOneOpenAtZeroOrOneOthersOnlyAtOne) {
  struct Case {
    int level;
    int value;
    bool unlocked;
  };
  // Only level 1 also counts the value 0 as open. The other values tried, such as 2, 5 and -1,
  // leave a level closed, so the rule is an exact match and not a test for non-zero.
  const Case cases[] = {{1, 0, true}, {1, 1, true},  {1, 5, false},  {1, -1, false}, {1, 2, false},  {2, 0, false},
                        {2, 1, true}, {2, 2, false}, {2, -1, false}, {16, 1, true},  {16, 0, false}, {9, 1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(level_shows_unlocked(c.level, c.value), c.unlocked) << "level " << c.level << " key " << c.value;
}

TEST(CoinBalance, ChangesStopAtTheEndsOfTheRange) {
  struct Case {
    int32_t balance;
    // Wider than the balance, so that a change can itself lie outside the 32-bit range.
    int64_t change;
    int32_t result;
  };
  // A balance may go below zero: 30 - 50 = -20. Only the ends hold it: -5 - 2147483657 =
  // -2147483662 lies below INT_MIN and stops there, while INT_MIN + INT_MAX = -1 is in range and
  // kept.
  const Case cases[] = {
      {30, -50, -20},
      {0, 1000, 1000},
      {250, -250, 0},
      {0, 0, 0},
      {INT_MAX, 1000, INT_MAX},
      {INT_MAX - 5, 5, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN, INT_MAX, -1},
      {-5, -(int64_t{INT_MAX} + 10), INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(changed_balance(c.balance, c.change), c.result) << c.balance << " " << c.change;
}

}  // namespace
