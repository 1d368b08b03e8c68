// Opacity cross-fades: linear over game time, standing still at time scale 0 unless told to
// use real time, replaced by a later fade of the same widget, and dropped with the widget.
#include "ui_fixture.h"

namespace {

// The step for one frame; sixty of them make a second of game time at scale 1.
constexpr float kFrame = 1.0f / 60;

class Fade : public test::UiFixture {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(kFrame);
  }
  // Alpha starts at 1, the value the fades below are reckoned from, and the three colour parts
  // differ so that a mix-up would show.
  eng::ImageWidget* image() {
    auto* img = box("Panel", canvas(), {0, 0}, {100, 100})->add<eng::ImageWidget>();
    img->color = {0.2f, 0.4f, 0.6f, 1.0f};
    return img;
  }
};

TEST_F(Fade, ReachesItsAlphaAfterTheGivenGameTime) {
  eng::ImageWidget* img = image();
  // From 1 to 0.5 in 1.5 s: after 0.75 s half of the change is done, which gives 0.75.
  eng::fade_alpha(*img, 0.5f, 1.5f);
  frames(45);  // 0.75 s: half way
  EXPECT_NEAR(img->color.a, 0.75f, 1e-3);
  EXPECT_TRUE(ui->fading(*img));
  frames(45);
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);
  EXPECT_FALSE(ui->fading(*img));
  EXPECT_EQ(glm::vec3(img->color), glm::vec3(0.2f, 0.4f, 0.6f)) << "only the opacity fades";
  frames(10);
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);
}

TEST_F(Fade, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
  eng::ImageWidget* img = image();
  auto* text = box("Label", canvas("Hud"), {0, 0}, {10, 10})->add<eng::TextWidget>();
  eng::fade_alpha(*img, 0.0f, 1.0f);
  eng::fade_alpha(*text, 0.0f, 1.0f, /*ignore_time_scale=*/true);
  engine.time().set_scale(0);
  // Two seconds of real time, twice what the text's fade needs, while game time does not move.
  frames(120);
  EXPECT_FLOAT_EQ(img->color.a, 1.0f);
  EXPECT_FLOAT_EQ(text->color.a, 0.0f);
  engine.time().set_scale(1);
  // Half a second of game time takes the image half way, so the standstill neither used up nor
  // cancelled its fade.
  frames(30);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3);
}

TEST_F(Fade, ALaterFadeReplacesTheRunningOne) {
  eng::ImageWidget* img = image();
  eng::fade_alpha(*img, 0.0f, 1.0f);
  frames(30);
  ASSERT_NEAR(img->color.a, 0.5f, 1e-3);
  // The new fade runs from 0.5 to 1 in one second, so thirty frames bring it to 0.75.
  eng::fade_alpha(*img, 1.0f, 1.0f);
  frames(30);
  EXPECT_NEAR(img->color.a, 0.75f, 1e-3) << "the new fade starts from where the old one stood";
  frames(60);
  EXPECT_FLOAT_EQ(img->color.a, 1.0f) << "the replaced fade does not pull it back down";

  eng::fade_alpha(*img, 0.3f, 0.0f);
  EXPECT_FLOAT_EQ(img->color.a, 0.3f) << "no duration: at once";
  eng::fade_alpha(*img, 7.0f, 0.0f);
  EXPECT_FLOAT_EQ(img->color.a, 1.0f) << "targets are kept within 0..1";
}

TEST_F(Fade, RemovedWidgetDropsItsFade) {
  eng::ImageWidget* img = image();
  eng::fade_alpha(*img, 0.0f, 1.0f);
  engine.remove(&img->object());
  frames(2);
  // Made after the removal, this widget must not inherit the old fade; the sixty frames below
  // would have carried that one to its end.
  eng::ImageWidget* other = image();
  EXPECT_FALSE(ui->fading(*other));
  frames(60);
  EXPECT_FLOAT_EQ(other->color.a, 1.0f);
}

TEST(FadeWithoutUi, SetsTheAlphaAtOnceAndWarns) {
  eng::log().set_echo(false);
  eng::log().clear();
  eng::Engine bare(0, false);
  auto* img = bare.create_object("Overlay")->add<eng::ImageWidget>();
  // No frame is stepped here: the two-second duration is passed over and the target is set within
  // the call.
  eng::fade_alpha(*img, 0.25f, 2.0f);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_EQ(eng::log().count("no UI system runs for 'Overlay'"), 1);
}

}  // namespace
