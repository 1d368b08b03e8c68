// The adverts on screen: where banners sit, what a press on an advert does, and the video
// countdown that ends a video as watched, skipped or failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/advert_screen.h"
#include "platform/ad_services/ad_services_module.h"
#include "platform/ad_services/simulated_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using Kind = frontend::AdvertScreen::Kind;

class Adverts : public ::testing::Test {
 protected:
  // The settings are shared by the whole program, so they are put back to their defaults before
  // the services are installed. The simulation is then fetched from the engine, which owns it.
  Adverts() {
    eng::log().set_echo(false);
    eng::ad_settings() = eng::AdSimulationSettings{};
    eng::install_ad_services(engine);
    ads = engine.service<eng::SimulatedAds>();
  }
  // Restores the defaults, so a test that changes a setting does not affect the next one.
  ~Adverts() override { eng::ad_settings() = eng::AdSimulationSettings{}; }
  void frame() { engine.step_frame(1.0f / 60); }
  // Loads and asks to show a banner of 320 by 50 units, named after its side. Callers step two
  // frames before they expect it on screen.
  std::shared_ptr<eng::SimBanner> banner(eng::BannerCorner corner) {
    auto b = ads->create_banner(corner == eng::BannerCorner::TopLeft ? "left" : "right", 320, 50, corner);
    ads->load(b);
    ads->show(b);
    return b;
  }
  // The close handler is set before the load. Two frames pass between loading and showing, and the
  // advert is on screen when this returns.
  std::shared_ptr<eng::SimInterstitial> interstitial_on_screen() {
    auto ad = ads->create_interstitial("unit");
    ad->events.closed = [this] { ++closed; };
    ads->load(ad);
    frame();
    frame();
    ads->show(ad);
    return ad;
  }
  void show_video() {
    // Each end of a video adds its result text, so the list shows both how a video ended and that
    // it ended once.
    ads->video_show("rewardedVideo", [this](const std::string& r) { results.push_back(r); });
  }

  // Declared before the screen, so the screen is destroyed first and the simulation it was
  // attached to is still there at that point.
  eng::Engine engine;
  eng::SimulatedAds* ads = nullptr;
  frontend::AdvertScreen screen;
  std::vector<std::string> results;
  int closed = 0;
};

TEST_F(Adverts, BannersSitInTheTopCornersScaledLikeTheUi) {
  banner(eng::BannerCorner::TopLeft);
  banner(eng::BannerCorner::TopRight);
  // Shares the right corner with the banner before it. It is hidden after loading, so a third box
  // would show that hidden banners are still drawn.
  auto hidden = banner(eng::BannerCorner::TopRight);
  frame();
  frame();
  ads->hide(hidden);
  screen.attach(ads, true);
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // 1280x720 is the reference; a 4:3 screen is scaled by its width, a wide one by its height.
  for (const Case& c :
       {Case{{1280, 720}, 1.0f}, Case{{2560, 1440}, 2.0f}, Case{{1024, 768}, 0.8f}, Case{{2560, 720}, 1.0f}}) {
    // The scale is the smaller of width/1280 and height/720. For 1024x768 these are 0.8 and 1.07,
    // so 0.8 is used and the banner measures 256 by 40.
    const auto boxes = screen.boxes(c.screen);
    ASSERT_EQ(boxes.size(), 2u) << "a hidden banner is not on screen";
    EXPECT_EQ(boxes[0].kind, Kind::Banner);
    // The y axis points up: the top edge of the screen is at its full height and the banner hangs
    // down from there.
    EXPECT_EQ(boxes[0].rect.min, glm::vec2(0, c.screen.y - 50 * c.scale));
    EXPECT_EQ(boxes[0].rect.max, glm::vec2(320 * c.scale, c.screen.y));
    EXPECT_EQ(boxes[1].rect.min, glm::vec2(c.screen.x - 320 * c.scale, c.screen.y - 50 * c.scale));
    EXPECT_EQ(boxes[1].rect.max, c.screen);
    EXPECT_EQ(boxes[1].detail, "right");
  }
}

TEST_F(Adverts, APressOnABannerIsTakenAndOneBesideItIsNot) {
  banner(eng::BannerCorner::TopLeft);
  frame();
  frame();
  screen.attach(ads, true);
  // At this size the banner covers x from 0 to 320 and y from 670 to 720. The first point lies
  // inside, the second is to its right and the third below it.
  EXPECT_TRUE(screen.press({10, 700}, {1280, 720}));
  EXPECT_FALSE(screen.press({330, 700}, {1280, 720}));
  EXPECT_FALSE(screen.press({10, 660}, {1280, 720}));
  // A banner leaves the rest of the screen to the game, so it does not count as full screen.
  EXPECT_FALSE(screen.full_screen());
}

TEST_F(Adverts, AnInterstitialClosesOnlyFromItsCloseButtonOrTheBackKey) {
  interstitial_on_screen();
  screen.attach(ads, true);
  const glm::vec2 size(1280, 720);
  auto boxes = screen.boxes(size);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_TRUE(boxes[0].button);
  EXPECT_TRUE(screen.full_screen());
  // The press is taken, so the game does not get it, yet the advert stays open.
  EXPECT_TRUE(screen.press({640, 360}, size)) << "the whole screen belongs to the advert";
  EXPECT_TRUE(ads->interstitial_on_screen());
  EXPECT_TRUE(screen.press(boxes[0].button->center(), size));
  EXPECT_FALSE(ads->interstitial_on_screen());
  EXPECT_EQ(closed, 1) << "the game hears the close event";
  // The same point as before: once the advert is closed, the press is no longer taken.
  EXPECT_FALSE(screen.press({640, 360}, size));

  // Opened a second time to try the other way out; the close event must arrive for this one as
  // well.
  interstitial_on_screen();
  EXPECT_TRUE(screen.back());
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(screen.back()) << "with nothing on screen the back key goes to the game";
}

TEST_F(Adverts, TheCrossPromotionLiesOnTopAndClosesFirst) {
  interstitial_on_screen();
  ads->crosspromo_cache();
  ads->crosspromo_show();
  screen.attach(ads, true);
  // Boxes are listed from the bottom up, so the last one is on top and gets the press first.
  auto boxes = screen.boxes({1280, 720});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].kind, Kind::CrossPromotion);
  // Closes one layer per press: the interstitial underneath must still be open afterwards.
  EXPECT_TRUE(screen.press(boxes[1].button->center(), {1280, 720}));
  EXPECT_FALSE(ads->crosspromo_on_screen());
  EXPECT_TRUE(ads->interstitial_on_screen());
}

// The point a player program taps: the close button of the advert on top, at any screen size;
// none under a video (it plays to its end) or with nothing on screen.
TEST_F(Adverts, TheCloseButtonOfTheAdvertOnTopIsWhereATapClosesIt) {
  screen.attach(ads, true);
  EXPECT_FALSE(screen.close_button({800, 480}));
  interstitial_on_screen();
  ads->crosspromo_cache();
  ads->crosspromo_show();
  // The second size has odd numbers and another shape, so a button placed with a fixed offset or a
  // rounded scale would not match.
  for (const glm::vec2 size : {glm::vec2(800, 480), glm::vec2(1917, 1033)}) {
    const auto boxes = screen.boxes(size);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(screen.close_button(size), boxes[1].button->center());
  }
  // Checked first, because reading an empty optional is undefined.
  ASSERT_TRUE(screen.close_button({800, 480}));
  EXPECT_TRUE(screen.press(*screen.close_button({800, 480}), {800, 480}));
  EXPECT_FALSE(ads->crosspromo_on_screen());
  ASSERT_TRUE(screen.close_button({800, 480}));
  // The same call now gives the button of the interstitial, which has become the advert on top.
  EXPECT_TRUE(screen.press(*screen.close_button({800, 480}), {800, 480}));
  EXPECT_FALSE(ads->interstitial_on_screen());
  EXPECT_FALSE(screen.close_button({800, 480}));
  show_video();
  EXPECT_FALSE(screen.close_button({800, 480}));
}

TEST_F(Adverts, APresentedVideoRunsFiveSecondsThenCountsAsWatched) {
  screen.attach(ads, true);
  show_video();
  // Steps the engine alone. The countdown moves only with the screen's own update, so no result
  // may arrive here.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(results.empty()) << "the window, not the simulation, ends a presented video";
  screen.update(2.0f);
  auto boxes = screen.boxes({1280, 720});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, Kind::Video);
  // Two of the five seconds are used. The next update brings the total to 4.9 s, still short of
  // the end, and the one after it to 5.1 s.
  EXPECT_FLOAT_EQ(boxes[0].seconds_left, 3.0f);
  EXPECT_EQ(boxes[0].detail, "placement rewardedVideo");
  screen.update(2.9f);
  EXPECT_TRUE(results.empty());
  screen.update(0.2f);
  EXPECT_EQ(results, (std::vector<std::string>{"Finished"}));
  EXPECT_TRUE(screen.boxes({1280, 720}).empty());

  // The next video counts from zero again.
  show_video();
  // Four seconds are short of the five. Time carried over from the first video would have ended
  // this one and added a second result.
  screen.update(4.0f);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(Adverts, SkipEndsTheVideoAsSkippedAndTheBackKeyDoesNot) {
  screen.attach(ads, true);
  show_video();
  screen.update(1.0f);
  // The key press is taken, so it does not reach the game, but the video runs on.
  EXPECT_TRUE(screen.back());
  EXPECT_TRUE(results.empty());
  const auto boxes = screen.boxes({1280, 720});
  // A video does have a button, for skipping, although the close button lookup reports none for
  // it.
  ASSERT_TRUE(boxes.at(0).button);
  EXPECT_TRUE(screen.press(boxes[0].button->center(), {1280, 720}));
  EXPECT_EQ(results, (std::vector<std::string>{"Skipped"}));
}

TEST_F(Adverts, AVideoShownWhileNoneIsReadyFails) {
  eng::ad_settings().video_ready = false;
  screen.attach(ads, true);
  show_video();
  // An update with no time passing is enough: the failure is reported at once and not after a
  // countdown.
  screen.update(0.0f);
  EXPECT_EQ(results, (std::vector<std::string>{"Failed"}));
}

TEST_F(Adverts, WithoutPresentingTheSimulationEndsVideosAndNoneIsDrawn) {
  // This setting decides the result when the simulation ends the video itself. A value other than
  // the normal end shows that the setting was used.
  eng::ad_settings().video_result = "Skipped";
  // With false the screen leaves videos to the simulation, so there is no box to draw and stepping
  // the engine brings the result without any screen update.
  screen.attach(ads, false);
  show_video();
  EXPECT_TRUE(screen.boxes({1280, 720}).empty());
  frame();
  frame();
  EXPECT_EQ(results, (std::vector<std::string>{"Skipped"}));
}

}  // namespace
