// The numeric rules of the game's shooter hooks and of the tutorial's pulse.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/shooter_kit/pain_flash.h"

#include "game/shooter/game_shooter_hooks.h"
#include "game/shooter/tutorial.h"

namespace {

using game::GameShooterHooks;

TEST(MineBlast, NonEnemiesAreHitOnlyWhenTheRandRoundsToTwoHalvesToEven) {
  struct Case {
    float rand;
    bool hit;
  };
  const Case cases[] = {{1.0f, false},  {1.49f, false}, {1.5f, true},  {2.0f, true}, {2.5f, true},
                        {2.51f, false}, {3.4f, false},  {3.5f, false}, {4.0f, false}};
  for (const Case& c : cases) EXPECT_EQ(GameShooterHooks::blast_spares_no_one(c.rand), c.hit) << c.rand;
}

// The pain flash's colour table (scene content): whichever paint colour the player chose,
// three enemies hitting at once leave more than half of the view - and the crosshair drawn
// over it - visible, and every entry still tints (a hit is never silent on the screen).
TEST(PainFlashColours, ThreeFlashesAtTheirPeakLeaveTheViewReadableInEveryPaintColour) {
  std::ifstream file(PAINTBALL_SCENES_DIR "/templates/PainFadeObj.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json scene = nlohmann::json::parse(file);
  const nlohmann::json* colors = nullptr;
  for (const auto& c : scene["object"]["components"])
    if (c["type"] == "PaintColor") colors = &c["colors"];
  ASSERT_NE(colors, nullptr);
  ASSERT_GE(colors->size(), 7u) << "an entry for each paint colour";
  for (size_t i = 0; i < colors->size(); ++i) {
    const float alpha = (*colors)[i][3].get<float>();
    EXPECT_GE(alpha, 0.1f) << "entry " << i;
    EXPECT_LE(eng::PainFlash::stacked_cover(alpha, 3), 0.5f) << "entry " << i;
  }
}

TEST(HealthBar, FillIsHealthOverAHundredClampedAndEmptyWhenNegativeIsHidden) {
  struct Case {
    float health;
    bool show_negative;
    float fill;
  };
  // The two rows at -10 differ only in the flag and both give an empty bar. The upper clamp shows
  // at 150, which fills the bar no further than 100 does.
  const Case cases[] = {{100, false, 1.0f}, {150, false, 1.0f}, {37, false, 0.37f},
                        {0, false, 0.0f},   {-10, false, 0.0f}, {-10, true, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameShooterHooks::health_fill(c.health, c.show_negative), c.fill) << c.health;
}

TEST(CivilianRun, OnlyXAndYCountTowardsTheTenUnits) {
  EXPECT_TRUE(GameShooterHooks::near_enough_to_run(0, 0));
  EXPECT_TRUE(GameShooterHooks::near_enough_to_run(6, 7.9f));
  // 6 and 8 make a distance of exactly 10, which is already too far, while 6 and 7.9 give about
  // 9.92 and pass.
  EXPECT_FALSE(GameShooterHooks::near_enough_to_run(6, 8));
  EXPECT_FALSE(GameShooterHooks::near_enough_to_run(-10, 0));
}

TEST(TutorialPulse, GrowAndRestBeatsBySlot) {
  struct Case {
    int slot;
    bool old_phase;
    float scale;
  };
  // Slots 0 and 50 have scales of their own, and slots 3 and 6 share one pair. In every pair the
  // old phase gives the smaller scale.
  const Case cases[] = {{0, false, 1.15f}, {0, true, 1.0f},  {50, false, 2.0f}, {50, true, 1.8f},
                        {3, false, 1.0f},  {3, true, 0.85f}, {6, false, 1.0f},  {6, true, 0.85f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::tutorial::pulse_scale(c.slot, c.old_phase), c.scale) << c.slot << " " << c.old_phase;
}

}  // namespace
