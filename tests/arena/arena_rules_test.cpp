// The rules of arena population: spawn orderings by rejection, the survival check, the
// civilians and poses of each level, the bomb read-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "game/arena/arena_rules.h"
#include "platform/engine/random.h"

namespace {

using namespace game::arena;

// Hands out the given values in order, recording each range asked for.
struct ScriptedDraw {
  // Must hold at least as many values as the code under test draws: front() on an empty deque is
  // undefined.
  std::deque<int> values;
  std::vector<std::pair<int, int>> ranges;
  // The range is recorded but not applied to the value handed out, so a test has to script values
  // that lie inside it.
  int operator()(int lo, int hi) {
    ranges.emplace_back(lo, hi);
    const int v = values.front();
    values.pop_front();
    return v;
  }
};

TEST(RandomOrdering, RedrawsASlotThatRepeatsAnEarlierOne) {
  // Slot 0 takes 2. Slot 1 rejects 2 and takes 0. Slot 2 rejects 2 and 0 and takes 1.
  ScriptedDraw draws{{2, 2, 0, 2, 0, 1}, {}};
  // Passed by reference so that the ranges are recorded in this object and not in a copy, which
  // would leave draws.ranges empty for the checks below.
  std::vector<int32_t> order = random_ordering(3, std::ref(draws));
  EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 1}));
  // Six draws for three slots: slot 1 drawn twice, slot 2 three times; each in [0, 3).
  EXPECT_EQ(draws.ranges.size(), 6u);
  for (const auto& r : draws.ranges) EXPECT_EQ(r, (std::pair<int, int>{0, 3}));
}

TEST(RandomOrdering, IsAPermutationForEverySizeAndEmptyForNone) {
  eng::Random random(7);
  auto draw = [&random](int lo, int hi) { return random.range(lo, hi); };
  // Zero and negative sizes give an empty ordering, not an error.
  EXPECT_TRUE(random_ordering(0, draw).empty());
  EXPECT_TRUE(random_ordering(-3, draw).empty());
  for (int n : {1, 2, 5, 24, 30}) {
    std::vector<int32_t> order = random_ordering(n, draw);
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, a permutation of n slots reads 0, 1, up to n - 1; a repeated or missing index
    // shifts some position and fails here.
    for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << "size " << n;
  }
}

TEST(RandomOrdering, EveryOrderOfThreeComesUpAboutEquallyOften) {
  eng::Random random(11);
  auto draw = [&random](int lo, int hi) { return random.range(lo, hi); };
  std::map<std::vector<int32_t>, int> seen;
  const int runs = 6000;
  for (int i = 0; i < runs; ++i) ++seen[random_ordering(3, draw)];
  // Three slots have 3! = 6 orders, so each is expected 1000 times in 6000 runs. The standard
  // deviation is about 29, which makes the allowed 150 roughly five of them.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, 150) << order[0] << order[1] << order[2];
}

TEST(SurvivalStep, RaisesBelowHalfTheMinimumAndPlacesAtSlotMinimumPlusOne) {
  struct Case {
    int alive, minimum, spawn_points;
    bool raise;
    // The slot to fill, or -1 when nobody is placed. It is separate from raise: the minimum can go
    // up with no slot left to use.
    int slot;
  };
  // Half the minimum is an integer division, and the slot must be below the number of spawn
  // points. With minimum 9 the half is 4, so 3 alive raises and asks for slot 10: it fits among 20
  // points but not among 10.
  const Case cases[] = {
      {4, 8, 20, false, -1},                        // 4 >= 8 / 2: nothing
      {5, 8, 20, false, -1}, {3, 8, 20, true, 9},   // slot 8 is never used
      {3, 9, 20, true, 10},                         // 9 / 2 rounds down to 4
      {4, 9, 20, false, -1}, {3, 9, 10, true, -1},  // 10 >= 10 spawn points: the threshold rises, nobody is placed
      {0, 12, 10, true, -1}, {0, 8, 10, true, 9},   // the last slot still fits
      {0, 0, 20, false, -1},                        // 0 >= 0
      {0, 1, 20, false, -1},                        // 1 / 2 is 0
      {0, 2, 20, true, 3},
  };
  for (const Case& c : cases) {
    const SurvivalStep s = survival_step(c.alive, c.minimum, c.spawn_points);
    EXPECT_EQ(s.raise, c.raise) << c.alive << " alive, minimum " << c.minimum;
    EXPECT_EQ(s.place_slot, c.slot) << c.alive << " alive, minimum " << c.minimum;
  }
}

TEST(Civilians, LevelTableCountsAndSpotsAreDistinct) {
  // Each pair is the template index, then the spot counted from 1. The comparison also fixes the
  // order of the list.
  EXPECT_EQ(civilians_for_level(0), (std::vector<CivilianPlace>{{0, 1}, {1, 2}}));
  EXPECT_EQ(civilians_for_level(3), (std::vector<CivilianPlace>{{0, 4}}));
  EXPECT_EQ(civilians_for_level(11), (std::vector<CivilianPlace>{{1, 2}, {0, 3}, {1, 4}}));
  EXPECT_EQ(civilians_for_level(15), (std::vector<CivilianPlace>{{1, 3}, {0, 4}, {1, 1}}));
  const size_t counts[16] = {2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
  for (int level = 0; level < 16; ++level) {
    const auto places = civilians_for_level(level);
    EXPECT_EQ(places.size(), counts[level]) << "level " << level;
    // A set drops repeats, so its size equals the list's only when no spot is used twice.
    std::set<int> spots;
    for (const CivilianPlace& p : places) {
      EXPECT_TRUE(p.spot >= 1 && p.spot <= 4) << "level " << level;
      EXPECT_TRUE(p.template_index == 0 || p.template_index == 1) << "level " << level;
      spots.insert(p.spot);
    }
    EXPECT_EQ(spots.size(), places.size()) << "level " << level << " puts two civilians on one spot";
  }
  // Levels outside 0 to 15 have no civilians and must not read past the table.
  for (int level : {-1, 16, 17, 1000}) EXPECT_TRUE(civilians_for_level(level).empty()) << level;
}

TEST(Civilians, BaseSpotIsHeldTo19) {
  // Only the upper end is limited: 20 and 25 become 19, while -2 passes through unchanged.
  const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {19, 19}, {20, 19}, {25, 19}, {-2, -2}};
  for (const auto& [r, base] : cases) EXPECT_EQ(civilian_base(r), base) << r;
}

TEST(Poses, ByLevelInTheOrderTheyAreSet) {
  using P = std::vector<PoseParameter>;
  // Vectors compare in order, so swapping the two parameters would fail even with the same values.
  EXPECT_EQ(pose_for_level(0), (P{{"IDleWalk", false}, {"IDleRun", true}}));
  for (int level : {1, 3, 7, 8, 9, 11})
    EXPECT_EQ(pose_for_level(level), (P{{"IDleWalk", false}, {"BombFixing", true}}));
  EXPECT_EQ(pose_for_level(10), (P{{"IDleWalk", true}}));
  // These levels, and ones outside the table, give an empty list of parameters.
  for (int level : {2, 4, 5, 6, 12, 13, 14, 15, 16, -1}) EXPECT_TRUE(pose_for_level(level).empty()) << level;
}

TEST(BombReadouts, PercentTruncatedTowardZeroAndFill) {
  struct Case {
    float counter, full;
    const char* text;
    float fill;
  };
  // The fill is 1 - counter / full, so it grows as the counter runs down: 650 of 1000 gives 0.35.
  // Neither read-out is clamped, hence 101% at -4 and -10% at 1100. Truncation shows at 399 of
  // 400, where 0.25 percent reads 0%, and at 1003 of 1000, where -0.3 percent reads 0% and not
  // -1%.
  const Case cases[] = {
      {650, kFullCountdown, "35%", 0.35f}, {1000, kFullCountdown, "0%", 0.0f},    {0, kFullCountdown, "100%", 1.0f},
      {399, kFullDefuse, "0%", 0.0025f},   {-4, kFullDefuse, "101%", 1.01f},      {400, kFullDefuse, "0%", 0.0f},
      {200, kFullDefuse, "50%", 0.5f},     {1003, kFullCountdown, "0%", -0.003f}, {1100, kFullCountdown, "-10%", -0.1f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(progress_percent(c.counter, c.full), c.text) << c.counter;
    // The fill keeps the fraction the text drops, so it is compared with a small tolerance for
    // float rounding.
    EXPECT_NEAR(progress_fill(c.counter, c.full), c.fill, 1e-6f) << c.counter;
  }
  // A counter far out of range stays a number rather than undefined.
  EXPECT_EQ(progress_percent(-1e30f, kFullDefuse).back(), '%');
}

}  // namespace
