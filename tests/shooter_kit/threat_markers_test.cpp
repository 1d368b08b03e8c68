// The HUD's threat markers: the bearing and edge geometry, the fade of a damage-direction
// marker, and the markers a fight shows - a blow from behind, an enemy seen and then turned
// away from, an enemy behind cover never seen.

#include <cmath>
#include <numbers>

#include "kit_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/threat_marker_rules.h"
#include "platform/shooter_kit/threat_markers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"

namespace kit {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ThreatMarkerRules, BearingIsMeasuredClockwiseFromStraightAheadOnTheGround) {
  struct Case {
    glm::vec3 source;
    float expected;
  };
  const glm::vec3 eye(0, 1.6f, 0), ahead(0, 0, 1), right(1, 0, 0);
  for (const Case& c : {Case{{0, 0, 10}, 0.0f}, Case{{10, 0, 0}, kPi / 2}, Case{{-10, 0, 0}, -kPi / 2},
                        Case{{0, 0, -10}, kPi}, Case{{5, 30, 5}, kPi / 4}, Case{{0, 9, 0}, 0.0f}}) {
    const float b = eng::threat::bearing(eye, ahead, right, c.source);
    EXPECT_NEAR(std::abs(std::remainder(b - c.expected, 2 * kPi)), 0.0f, 1e-5f)
        << c.source.x << "," << c.source.y << "," << c.source.z;
  }
  // A view turned to face +x: a source at +z is now on the left.
  EXPECT_NEAR(eng::threat::bearing(eye, {1, 0, 0}, {0, 0, -1}, {0, 0, 10}), -kPi / 2, 1e-5f);
  // Looking down steeply still reads by the horizontal part of the view.
  EXPECT_NEAR(eng::threat::bearing(eye, glm::normalize(glm::vec3(0, -5, 1)), right, {10, 0, 0}), kPi / 2, 1e-5f);
}

TEST(ThreatMarkerRules, EdgePointsGoRoundTheBorderAsRoundASquare) {
  struct Case {
    float bearing;
    glm::vec2 expected;
  };
  const glm::vec2 half(600, 320);
  for (const Case& c : {Case{0, {0, 320}}, Case{kPi / 2, {600, 0}}, Case{kPi, {0, -320}}, Case{-kPi / 2, {-600, 0}},
                        Case{kPi / 4, {600, 320}}, Case{-3 * kPi / 4, {-600, -320}}, Case{std::atan(0.5f), {300, 320}},
                        Case{kPi / 2 - std::atan(0.5f), {600, 160}}}) {
    const glm::vec2 p = eng::threat::edge_point(c.bearing, half);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.bearing;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.bearing;
  }
}

TEST(ThreatMarkerRules, AHurtMarkerHoldsThenFadesOutOverItsLife) {
  struct Case {
    float age, expected;
  };
  for (const Case& c : {Case{-0.1f, 0}, Case{0, 1}, Case{0.5f, 1}, Case{1.0f, 0.5f}, Case{1.25f, 0.25f}, Case{1.5f, 0},
                        Case{9, 0}, Case{std::nanf(""), 0}})
    EXPECT_NEAR(eng::threat::hurt_fade(c.age, 1.5f), c.expected, 1e-5f) << c.age;
  EXPECT_EQ(eng::threat::hurt_fade(0.1f, 0.0f), 0.0f) << "no life, no marker";
}

TEST(ThreatMarkerRules, OnScreenNeedsThePointInsideTheScreenAndInFront) {
  const glm::vec2 screen(1280, 720);
  EXPECT_TRUE(eng::threat::on_screen({640, 360, 5}, screen));
  EXPECT_TRUE(eng::threat::on_screen({0, 720, 5}, screen));
  EXPECT_FALSE(eng::threat::on_screen({640, 360, -5}, screen)) << "behind the camera";
  EXPECT_FALSE(eng::threat::on_screen({1281, 360, 5}, screen));
  EXPECT_FALSE(eng::threat::on_screen({640, -1, 5}, screen));
}

class ThreatMarkersTest : public KitTest {
 protected:
  void SetUp() override {
    make_player();
    eng::Object* hud = engine.create_object("Hud");
    hud->add<eng::Canvas>();
    markers = hud->add<eng::ThreatMarkers>();
    for (int i = 0; i < 2; ++i) markers->hurt_markers.emplace_back(marker(*hud, "Hurt", glm::vec4(1, 0, 0, 0.8f)));
    for (int i = 0; i < 2; ++i) markers->enemy_markers.emplace_back(marker(*hud, "Enemy", glm::vec4(1, 1, 0, 0.6f)));
  }
  eng::ImageWidget* marker(eng::Object& parent, const std::string& name, glm::vec4 color) {
    eng::Object* o = engine.create_object(name, &parent);
    o->add<eng::RectLayout>()->size = glm::vec2(30, 30);
    auto* image = o->add<eng::ImageWidget>();
    image->color = color;
    return image;
  }
  eng::Object* enemy(const std::string& name, glm::vec3 feet) {
    eng::Object* o = box(name, feet + glm::vec3(0, 0.9f, 0), glm::vec3(0.7f, 1.8f, 0.7f), 13);
    o->add<eng::NpcDamage>();
    return o;
  }
  glm::vec2 position(const eng::ImageWidget* m) { return m->object().get<eng::RectLayout>()->position; }
  void turn_to(float yaw) { player_object->get<eng::PlayerMotion>()->yaw = yaw; }
  eng::ThreatMarkers* markers = nullptr;
};

TEST_F(ThreatMarkersTest, ABlowFromBehindShowsAMarkerAtTheLowerEdgeThatFadesAfterItsLife) {
  start();
  EXPECT_FALSE(markers->hurt_markers[0]->enabled()) << "nothing yet";
  eng::DamageEvent blow;
  blow.amount = 5;
  blow.attacker_position = glm::vec3(0, 1, -20);  // behind the player, who looks along +z
  player->take_damage(blow);
  frame();
  eng::ImageWidget* m = markers->hurt_markers[0].get();
  ASSERT_TRUE(m->enabled());
  EXPECT_NEAR(position(m).x, 0.0f, 1e-3f);
  EXPECT_NEAR(position(m).y, -(360.0f - markers->edge_inset), 1e-3f) << "the lower edge, inset";
  EXPECT_NEAR(m->color.a, 0.8f, 1e-5f) << "full at first: the scene's alpha";
  EXPECT_FALSE(markers->hurt_markers[1]->enabled());

  turn_to(90.0f);  // the player turns to face +x: the blow came from the right now
  frame(30);
  EXPECT_GT(position(m).x, 500.0f);
  EXPECT_NEAR(position(m).y, 0.0f, 1.0f);
  frame(40);  // about 1.17 s after the blow: fading
  EXPECT_GT(m->color.a, 0.0f);
  EXPECT_LT(m->color.a, 0.8f);
  frame(25);
  EXPECT_FALSE(m->enabled()) << "gone after 1.5 s";

  eng::DamageEvent nowhere;  // a blow that says nothing of where it came from shows nothing
  nowhere.amount = 5;
  player->take_damage(nowhere);
  frame();
  EXPECT_FALSE(m->enabled());
}

TEST_F(ThreatMarkersTest, AnEnemySeenAndTurnedAwayFromIsMarkedUntilForgottenAndOneBehindCoverNever) {
  eng::Object* seen = enemy("Seen", glm::vec3(4, 0, 15));  // ahead, a little to the right
  enemy("Hidden", glm::vec3(-4, 0, -15));                  // behind the player, behind a wall
  box("Wall", glm::vec3(-2, 1, -6), glm::vec3(6, 4, 0.5f));
  start();
  frame();
  EXPECT_FALSE(markers->enemy_markers[0]->enabled()) << "an enemy in the view needs no marker";
  // The view's right is the screen's right: the bearings agree with the picture.
  const eng::Camera* camera = camera_object->get<eng::Camera>();
  EXPECT_GT(camera->world_to_screen(seen->transform().position()).x, 640.0f);
  turn_to(180.0f);  // now facing -z: the seen enemy is behind, the hidden one ahead but covered
  frame(2);
  eng::ImageWidget* m = markers->enemy_markers[0].get();
  ASSERT_TRUE(m->enabled());
  EXPECT_FALSE(markers->enemy_markers[1]->enabled()) << "the enemy behind cover was never seen";
  EXPECT_LT(position(m).y, -300.0f) << "behind: the lower edge";
  EXPECT_LT(position(m).x, 0.0f) << "facing -z, the enemy at +x lies to the left";
  EXPECT_NEAR(m->color.a, 0.6f, 1e-5f);

  frame(static_cast<int>(markers->seen_memory * 60) + 5);
  EXPECT_FALSE(m->enabled()) << "forgotten after seen_memory seconds out of sight";
}

TEST_F(ThreatMarkersTest, ADeadEnemyLosesItsMarker) {
  eng::Object* e = enemy("Seen", glm::vec3(0, 0, 12));
  start();
  turn_to(180.0f);
  frame(2);
  ASSERT_TRUE(markers->enemy_markers[0]->enabled());
  eng::DamageEvent kill;
  kill.amount = 500;
  e->get<eng::NpcDamage>()->take_damage(kill);
  frame();
  EXPECT_FALSE(markers->enemy_markers[0]->enabled());
}

}  // namespace
}  // namespace kit
