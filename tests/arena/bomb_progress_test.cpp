// The figures of the bomb's progress read-out: the defusal's fraction, the seconds left and
// how they are written, and when a bomb's read-out shows.
#include <gtest/gtest.h>

#include <cmath>

#include "game/arena/bomb_progress_rules.h"

namespace {

using namespace game::bomb_progress;

TEST(BombProgress, TheRingFillsFromNothingToWholeAsTheDefuseCounterFalls) {
  struct Case {
    float counter, fraction;
  };
  // The fraction is the part already counted off: (400 - 399) / 400 = 0.0025. Counters below zero
  // are held to 1, those above the full value to 0, and NaN gives 0 instead of passing through.
  for (const Case& c : {Case{400, 0}, Case{399, 0.0025f}, Case{200, 0.5f}, Case{0, 1}, Case{-4, 1}, Case{450, 0},
                        Case{std::nanf(""), 0}})
    EXPECT_NEAR(defused_fraction(c.counter, 400), c.fraction, 1e-6f) << c.counter;
  EXPECT_EQ(defused_fraction(100, 0), 0.0f) << "no full value, nothing to measure";
}

TEST(BombProgress, TheCountdownTellsWholeSecondsRoundedUp) {
  struct Case {
    float counter;
    const char* text;
  };
  // At 0.02 s a step, 801 steps are 16.02 s and read 17, while 800 are 16 s and stay 16, so a
  // running countdown does not read 0 s.
  for (const Case& c : {Case{1000, "20 s"}, Case{999, "20 s"}, Case{950, "19 s"}, Case{801, "17 s"}, Case{800, "16 s"},
                        Case{1, "1 s"}, Case{0, "0 s"}, Case{-3, "0 s"}})
    EXPECT_EQ(countdown_text(seconds_left(c.counter, 0.02f)), c.text) << c.counter;
  EXPECT_FLOAT_EQ(seconds_left(600, 0.02f), 12.0f);
  EXPECT_EQ(seconds_left(600, 0.0f), 0.0f);
  EXPECT_EQ(countdown_text(std::nanf("")), "0 s");
}

TEST(BombProgress, AReadOutShowsOnceTheCountdownHasBegunOrThePlayerIsNear) {
  // Each counter is followed by its full value; then come the distance and the reach, and a
  // distance equal to the reach counts as near.
  EXPECT_FALSE(shows(400, 400, 1000, 1000, 30, 8)) << "untouched and far";
  EXPECT_TRUE(shows(400, 400, 1000, 1000, 8, 8)) << "near";
  EXPECT_TRUE(shows(400, 400, 999, 1000, 30, 8)) << "counting down";
  EXPECT_TRUE(shows(350, 400, 1000, 1000, 30, 8)) << "partly defused";
}

}  // namespace
