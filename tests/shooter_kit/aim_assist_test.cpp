// Aim assist: the offset of the view from a target, the slowdown near a body centre and the
// capped pull toward it; and in play, that it works only while a finger aims on the look pad,
// never with the mouse, and never through cover.

#include <cmath>

#include "kit_fixture.h"
#include "platform/input/input.h"
#include "platform/shooter_kit/aim_assist.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"

namespace kit {
namespace {

namespace assist = eng::aim_assist;

TEST(AimAssistRules, TheOffsetIsTheTurnAndTiltThatPutTheViewOnTheTarget) {
  struct Case {
    glm::vec3 forward, target;
    glm::vec2 offset;
  };
  const glm::vec3 eye(0, 1.6f, 0);
  const float d = glm::degrees(std::atan(0.1f));  // 1 unit aside at 10 ahead
  for (const Case& c : {Case{{0, 0, 1}, {0, 1.6f, 10}, {0, 0}}, Case{{0, 0, 1}, {1, 1.6f, 10}, {d, 0}},
                        Case{{0, 0, 1}, {-1, 1.6f, 10}, {-d, 0}}, Case{{0, 0, 1}, {0, 2.6f, 10}, {0, d}},
                        Case{{1, 0, 0}, {10, 1.6f, -1}, {d, 0}}, Case{{0, 0, 1}, {0, 1.6f, -10}, {180, 0}}}) {
    const glm::vec2 o = assist::aim_offset(eye, c.forward, c.target);
    EXPECT_NEAR(o.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(o.y, c.offset.y, 1e-3f);
  }
}

TEST(AimAssistRules, TheLookSlowsTowardTheCentreAndThePullIsCappedAndNeverOvershoots) {
  struct Slow {
    float off, factor;
  };
  for (const Slow& c : {Slow{0, 0.45f}, Slow{3, 0.725f}, Slow{6, 1}, Slow{20, 1}, Slow{-1, 0.45f}})
    EXPECT_NEAR(assist::look_factor(c.off, 6, 0.45f), c.factor, 1e-5f) << c.off;
  EXPECT_EQ(assist::look_factor(1, 0, 0.45f), 1.0f) << "no radius, no assist";

  const float dt = 1.0f / 60.0f;
  const glm::vec2 step = assist::pull({3, 4}, 6, 6, dt);  // 5 degrees off, 0.1 degrees a frame
  EXPECT_NEAR(glm::length(step), 0.1f, 1e-5f);
  EXPECT_NEAR(step.x / step.y, 0.75f, 1e-5f) << "straight toward the centre";
  const glm::vec2 close = assist::pull({0.03f, 0.04f}, 6, 6, dt);
  EXPECT_NEAR(close.x, 0.03f, 1e-6f) << "the last bit lands on the centre, not past it";
  EXPECT_NEAR(close.y, 0.04f, 1e-6f);
  EXPECT_EQ(assist::pull({7, 0}, 6, 6, dt), glm::vec2(0.0f)) << "outside the radius";
  EXPECT_EQ(assist::pull({0, 0}, 6, 6, dt), glm::vec2(0.0f));
}

class AimAssistTest : public KitTest {
 protected:
  void SetUp() override {
    make_player();
    aim = player_object->add<eng::AimAssist>();
    eng::Object* canvas = engine.create_object("Controls");
    canvas->add<eng::Canvas>();
    eng::Object* pad = engine.create_object("LookPad", canvas);
    auto* r = pad->add<eng::RectLayout>();
    r->anchor_min = glm::vec2(0.5f, 0.0f);
    r->anchor_max = glm::vec2(1.0f, 1.0f);
    r->size = glm::vec2(0.0f);
    pad->add<eng::ImageWidget>();
    pad->add<eng::TouchPad>();
    // An enemy 10 units ahead, its body centre 2 degrees right of the view's line.
    enemy =
        box("Enemy", glm::vec3(10 * std::tan(glm::radians(2.0f)), 0.9f + 0.7f, 10), glm::vec3(0.6f, 1.8f, 0.6f), 13);
    enemy->add<eng::NpcDamage>();
    aim->body_middle = 0.0f;  // the box's middle is its position
  }
  eng::Input& input() { return engine.require<eng::Input>(); }
  float yaw() const { return player_object->get<eng::PlayerMotion>()->yaw; }
  eng::AimAssist* aim = nullptr;
  eng::Object* enemy = nullptr;
};

TEST_F(AimAssistTest, AFingerOnTheLookPadIsSlowedAndPulledOverAnEnemy) {
  enemy->transform().set_position(glm::vec3(10 * std::tan(glm::radians(2.0f)), 1.6f, 10));
  start();
  EXPECT_TRUE(input().finger_down(0, glm::vec2(1000, 300)));
  frame();
  ASSERT_TRUE(controls().finger_looking());
  const float before = yaw();
  frame(30);  // the finger rests: only the pull turns the view, toward the right
  EXPECT_GT(yaw(), before + 0.5f);
  EXPECT_LT(yaw(), 2.0f + 1e-3f) << "never past the body centre";
  EXPECT_LT(aim->frame_look_factor(), 1.0f);
  frame(60);
  EXPECT_NEAR(yaw(), 2.0f, 0.05f) << "settled on the centre";
  EXPECT_NEAR(aim->frame_look_factor(), aim->slowest, 0.02f);
}

TEST_F(AimAssistTest, TheMouseAndAViewBehindCoverGetNoAssist) {
  enemy->transform().set_position(glm::vec3(10 * std::tan(glm::radians(2.0f)), 1.6f, 10));
  start();
  controls().set_pointer_captured(true);  // looking with the mouse
  input().set_mouse_position(glm::vec2(1000, 300));
  frame(30);
  EXPECT_FALSE(controls().finger_looking());
  EXPECT_FLOAT_EQ(yaw(), 0.0f);
  EXPECT_FLOAT_EQ(aim->frame_look_factor(), 1.0f);
  controls().set_pointer_captured(false);

  box("Cover", glm::vec3(0, 1.6f, 5), glm::vec3(4, 4, 0.5f));
  frame();
  EXPECT_TRUE(input().finger_down(0, glm::vec2(1000, 300)));
  frame(30);
  ASSERT_TRUE(controls().finger_looking());
  EXPECT_FLOAT_EQ(yaw(), 0.0f) << "no pull toward an enemy behind cover";
  EXPECT_FLOAT_EQ(aim->frame_look_factor(), 1.0f);
}

}  // namespace
}  // namespace kit
