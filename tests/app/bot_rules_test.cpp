// The autoplay bot's own arithmetic: the stick offset that walks a body a given way, the view
// angles that look along a direction, which control an instruction line of the tutorial asks
// for, and which carried weapon it takes in hand for a distance.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bot/bot_match.h"
#include "bot/bot_tutorial.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"

namespace app {
namespace {

glm::vec3 heading(float yaw_degrees) {
  const float r = glm::radians(yaw_degrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

TEST(BotStick, WalksTheWayAskedWhateverTheBodyFaces) {
  struct Case {
    float body_yaw;   // where the body faces
    glm::vec3 way;    // where to walk (world)
    glm::vec2 stick;  // x right, y forward
  };
  // Yaw 0 faces +z with +x to its right (the body's own axes as the player's motion turns them).
  const std::vector<Case> cases = {
      {0, {0, 0, 1}, {0, 1}},
      {0, {1, 0, 0}, {1, 0}},
      {0, {0, 0, -1}, {0, -1}},
      {90, {1, 0, 0}, {0, 1}},
      {90, {0, 0, 1}, {-1, 0}},
      {180, {0, 0, 1}, {0, -1}},
      {0, {3, 5, 3}, {0.70710677f, 0.70710677f}},  // height does not count; length does not either
      {-45, {-1, 0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    const glm::vec3 f = heading(c.body_yaw), r = heading(c.body_yaw + 90.0f);
    const glm::vec2 s = MatchPlayer::stick_for(c.way, f, r);
    EXPECT_NEAR(s.x, c.stick.x, 1e-4f) << "yaw " << c.body_yaw;
    EXPECT_NEAR(s.y, c.stick.y, 1e-4f) << "yaw " << c.body_yaw;
  }
  // Straight up or nowhere: the stick stays at rest.
  EXPECT_EQ(MatchPlayer::stick_for({0, 2, 0}, heading(0), heading(90)), glm::vec2(0.0f));
  EXPECT_EQ(MatchPlayer::stick_for({0, 0, 0}, heading(0), heading(90)), glm::vec2(0.0f));
}

TEST(BotView, AnglesLookAlongTheDirection) {
  struct Case {
    glm::vec3 direction;
    float yaw, pitch;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, 0, 0},  {{1, 0, 0}, 90, 0},    {{-1, 0, 0}, -90, 0}, {{0, 0, -4}, 180, 0},
      {{0, 1, 1}, 0, 45}, {{1, -1, 0}, 90, -45}, {{0, -2, 0}, 0, -90},
  };
  for (const Case& c : cases) {
    const glm::vec2 a = MatchPlayer::view_angles(c.direction);
    EXPECT_NEAR(std::remainder(a.x - c.yaw, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(a.y, c.pitch, 1e-3f);
    // The angles point back along the direction.
    if (std::abs(c.pitch) < 89.0f) {
      EXPECT_NEAR(glm::dot(heading(a.x), glm::normalize(glm::vec3(c.direction.x, 0, c.direction.z))), 1.0f, 1e-4f);
    }
  }
}

TEST(BotTutorial, EachLineAsksForItsControl) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Hold the joystick at the lower left to walk.", "stick"},
      {"Now pan the right portion of screen to move the camera and adjust the aim.", "pad"},
      {"Use the FIRE icon to shoot.", "Fire"},
      {"To change the weapon, press TWO-SIDED ARROWS' icon.", "Mouse Scroll Wheel"},
      {"To jump use the JUMP icon.", "Jump"},
      {"Touch the ZOOM icon to focus the target.", "Zoom"},
      {"If you want to crouch, touch the CROUCH icon.", "Crouch"},
      {"", ""},
      {"Well done!", ""},
  };
  for (const auto& [line, control] : cases) EXPECT_EQ(TutorialPlayer::control_for(line), control) << line;
}

TEST(BotCover, HiddenOnlyWhereTheCrouchingHeadIsHidden) {
  // The enemies' markers look for a body behind low cover by the top of it (kHeadBelowTop under
  // the top of the crouching body): a cover point hides the bot only when the line to a point at
  // least that high is blocked, and a point above the body would ask for cover it does not need.
  for (const float crouch : {0.9f, 1.1f, 1.4f}) {
    eng::PlayerMotion motion;
    motion.crouch_height = crouch;
    const float top = MatchPlayer::crouched_top(motion);
    EXPECT_GE(top, crouch - eng::kHeadBelowTop) << "crouching " << crouch << " m";
    EXPECT_LT(top, crouch) << "crouching " << crouch << " m";
  }
}

TEST(BotWeapons, TheWeaponForTheDistance) {
  eng::Weapon rifle, shotgun, knife, hands;
  rifle.owned = shotgun.owned = knife.owned = hands.owned = true;
  rifle.spread = 1.0f;
  rifle.magazine = 30;
  shotgun.spread = 6.0f;
  shotgun.pellets = 7;
  shotgun.range = 40.0f;
  shotgun.magazine = 8;
  knife.melee_swing_delay = 0.6f;
  knife.range = 1.8f;
  hands.unarmed = true;
  // A scattering marker is fired only up close, an accurate one farther, a knife within reach.
  EXPECT_FLOAT_EQ(MatchPlayer::engage_distance(shotgun), 10.0f);
  EXPECT_FLOAT_EQ(MatchPlayer::engage_distance(rifle), 20.0f);
  EXPECT_FLOAT_EQ(MatchPlayer::engage_distance(knife), 1.8f);
  EXPECT_FLOAT_EQ(MatchPlayer::engage_distance(hands), 0.0f);
  // In view of a crowd: an accurate marker is fired from as far as its cone stays narrower than
  // a trunk (half a metre off the middle at 1 degree: about 28.6 m), never nearer than it is
  // fired at all, never beyond its range; a scattering one and a knife as near as ever.
  EXPECT_NEAR(MatchPlayer::landing_distance(rifle), 0.5f / std::tan(glm::radians(1.0f)), 0.01f);
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(shotgun), 10.0f);
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(knife), 1.8f);
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(hands), 0.0f);
  eng::Weapon wide, exact;
  wide.spread = 2.2f;
  exact.spread = 0.0f;
  exact.range = 400.0f;
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(wide), 20.0f);
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(exact), 60.0f);
  exact.range = 25.0f;
  EXPECT_FLOAT_EQ(MatchPlayer::landing_distance(exact), 25.0f);
  // The head: first while a round there does about as much as one at the body (a 1 degree
  // cone is 0.26 m wide at 14.9 m), only when the body is hidden while many shots land on it
  // (0.3 m at 17.2 m), never beyond, nor with pellets or without a firearm.
  using Head = MatchPlayer::HeadAim;
  const std::vector<std::pair<float, Head>> rifle_heads = {
      {3.0f, Head::First},       {11.0f, Head::First}, {14.5f, Head::First}, {15.5f, Head::WhenHidden},
      {17.0f, Head::WhenHidden}, {19.0f, Head::Never}, {40.0f, Head::Never}};
  for (const auto& [distance, want] : rifle_heads)
    EXPECT_EQ(MatchPlayer::head_aim(&rifle, distance), want) << distance << " m";
  EXPECT_EQ(MatchPlayer::head_aim(&exact, 24.0f), Head::First);
  EXPECT_EQ(MatchPlayer::head_aim(&exact, 26.0f), Head::Never);  // beyond its range
  EXPECT_EQ(MatchPlayer::head_aim(&shotgun, 2.0f), Head::Never);
  EXPECT_EQ(MatchPlayer::head_aim(&knife, 1.0f), Head::Never);
  EXPECT_EQ(MatchPlayer::head_aim(nullptr, 1.0f), Head::Never);

  eng::ShooterPlayer player;
  player.weapons = {&hands, &rifle, &shotgun, &knife};
  EXPECT_EQ(MatchPlayer::weapon_for(player, 20.0f), &rifle);
  EXPECT_EQ(MatchPlayer::weapon_for(player, 4.0f), &shotgun);
  // Rounds in the reserve count as much as rounds in the magazine.
  rifle.magazine = 0;
  rifle.reserve = 5;
  EXPECT_EQ(MatchPlayer::weapon_for(player, 20.0f), &rifle);
  // An empty rifle: the shotgun even far off (closing in then), before the knife.
  rifle.reserve = 0;
  EXPECT_EQ(MatchPlayer::weapon_for(player, 20.0f), &shotgun);
  shotgun.magazine = 0;
  shotgun.reserve = 0;
  EXPECT_EQ(MatchPlayer::weapon_for(player, 20.0f), &knife);
  // A weapon not carried is never taken.
  knife.owned = false;
  EXPECT_EQ(MatchPlayer::weapon_for(player, 20.0f), nullptr);
}

}  // namespace
}  // namespace app
