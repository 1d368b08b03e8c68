// The arithmetic of a match: clock text, time bonus, mission bonus by level, enemy tally.
#include <gtest/gtest.h>

#include "game/match/match_rules.h"

namespace {

using namespace game::match;

TEST(ClockText, MinutesAndTwoDigitSecondsOfTheTruncatedTime) {
  // The fraction is dropped before the split: 479.99 becomes 479, which is 7 * 60 + 59. Just below
  // zero also truncates to 0, so no minus sign appears.
  const std::pair<float, const char*> cases[] = {
      {480.0f, "08:00"}, {479.99f, "07:59"}, {69.7f, "01:09"}, {60.0f, "01:00"}, {59.99f, "00:59"},
      {10.0f, "00:10"},  {9.99f, "00:09"},   {0.5f, "00:00"},  {0.0f, "00:00"},  {-0.01f, "00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(clock_text(seconds), text) << seconds;
}

TEST(TimeBonus, TenthOfTheTruncatedSecondsLeft) {
  // Truncated twice: 237.9 becomes 237, and a tenth of that is 23.
  const std::pair<float, int> cases[] = {{480.0f, 48}, {237.9f, 23}, {300.0f, 30}, {9.9f, 0}, {10.0f, 1}, {0.0f, 0}};
  for (const auto& [seconds, bonus] : cases) EXPECT_EQ(time_bonus(seconds), bonus) << seconds;
}

// A clock set far beyond a match by a test script saturates instead of overflowing.
TEST(ClockText, AClockBeyondTheRangeOfIntSaturates) {
  // The largest int, 2147483647, is 35791394 minutes and 7 seconds.
  EXPECT_EQ(clock_text(3e38f), "035791394:07");
  // A float can't hold this value and rounds it up to 2147483648, one past the largest int, so it
  // saturates too.
  EXPECT_EQ(clock_text(2147483647.0f), "035791394:07");
  EXPECT_EQ(time_bonus(3e38f), 214748364);
  EXPECT_EQ(time_bonus(-3e38f), -214748364);
}

TEST(MissionBonus, ByZeroBasedLevelIndex) {
  struct Case {
    int level;
    int bonus;
    bool time_paid;
  };
  // Levels 0 and 1 both pay 20, then the bonus is ten times the level plus one, up to 100 at level
  // 9. Levels 10 and 15 pay 150, and an index below 0 or above 15 pays nothing. The time bonus is
  // paid for levels 0 to 5 only.
  const Case cases[] = {{0, 20, true},    {1, 20, true},    {2, 30, true},  {3, 40, true},  {4, 50, true},
                        {5, 60, true},    {6, 70, false},   {7, 80, false}, {8, 90, false}, {9, 100, false},
                        {10, 150, false}, {15, 150, false}, {16, 0, false}, {-1, 0, false}, {99, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(mission_bonus(c.level), c.bonus) << c.level;
    EXPECT_EQ(time_bonus_paid(c.level), c.time_paid) << c.level;
  }
}

// The second number is the first argument less the second, 12 - 7 = 5, and it isn't clamped: 12 -
// 14 shows as -2.
TEST(EnemyTally, TotalThenEliminatedWhichMayGoNegative) {
  EXPECT_EQ(enemy_tally(12, 7), "12/5");
  EXPECT_EQ(enemy_tally(12, 14), "12/-2");
  EXPECT_EQ(enemy_tally(0, 0), "0/0");
}

}  // namespace
