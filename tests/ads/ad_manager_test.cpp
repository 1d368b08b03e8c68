// The ad manager over the simulated networks: one manager per process, two banners for the
// run, interstitials hiding the banners until half a second after they close.
#include <gtest/gtest.h>

#include "game/ads/ad_manager.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_module.h"
#include "platform/ad_services/ad_journal.h"
#include "platform/ad_services/simulated_ads.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The journal and the ad settings are reached through globals that outlive an engine, so SetUp
// resets them before each test. install_ads comes before the manager is added so that its services
// are already there, and two frames then let the manager start and its banners load.
struct AdManagerTest : ::testing::Test {
  void SetUp() override {
    game::register_ads_module();
    eng::ad_journal().clear();
    eng::ad_settings() = {};
    engine = std::make_unique<eng::Engine>();
    game::ads::install_ads(*engine);
    manager = engine->create_object("AdManager")->add<game::AdManager>();
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step_frame(kFrame);
  }
  eng::SimulatedAds& sim() { return engine->require<eng::SimulatedAds>(); }
  std::unique_ptr<eng::Engine> engine;
  game::AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, StartLoadsAndShowsTwoBannersAtTheTopCorners) {
  EXPECT_EQ(eng::ad_journal().count("banner.create"), 2);
  EXPECT_EQ(eng::ad_journal().count("banner.load"), 2);
  EXPECT_EQ(eng::ad_journal().count("banner.show"), 2);
  auto banners = sim().visible_banners();
  // Stops the test here on a short list, before banners[0] and banners[1] are read.
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0]->corner, eng::BannerCorner::TopLeft);
  EXPECT_EQ(banners[1]->corner, eng::BannerCorner::TopRight);
  EXPECT_EQ(banners[0]->width, 320);
  EXPECT_EQ(banners[0]->height, 50);
  EXPECT_EQ(eng::log().count("HandleAdLoaded event received"), 2);
  EXPECT_TRUE(eng::log().contains("Revenue to aa raha hy"));
  EXPECT_EQ(engine->time().target_frame_rate(), 60);
}

TEST_F(AdManagerTest, InterstitialHidesBannersUntilHalfASecondAfterItCloses) {
  // Nothing has been requested yet, as the manager's start loads only banners.
  manager->ShowInterstitial();
  EXPECT_TRUE(eng::log().contains("Interstitial is not ready yet"));
  EXPECT_EQ(sim().visible_banners().size(), 2u) << "a show before any load changes nothing";

  manager->RequestInterstitial();
  frames(1);
  EXPECT_TRUE(eng::log().contains("HandleInterstitialLoaded event received"));
  manager->ShowInterstitial();
  manager->RequestInterstitial();  // screens show and request the next at once
  EXPECT_EQ(eng::ad_journal().count("interstitial.show"), 1);
  EXPECT_TRUE(sim().visible_banners().empty());
  ASSERT_TRUE(sim().close_interstitial()) << "the replaced interstitial is still on screen";
  EXPECT_TRUE(eng::log().contains("HandleInterstitialClosed event received"));
  frames(29);  // 0.483 s
  EXPECT_TRUE(sim().visible_banners().empty());
  // 31 frames make 0.517 s, past the half second; frame 30 lands on the boundary itself, where
  // float rounding could decide.
  frames(2);
  EXPECT_EQ(sim().visible_banners().size(), 2u);
}

TEST_F(AdManagerTest, FailedLoadsAreOnlyLogged) {
  // Has to follow SetUp, which resets the settings, and precede the request that depends on them.
  eng::ad_settings().interstitial_loads = false;
  manager->RequestInterstitial();
  frames(1);
  EXPECT_TRUE(eng::log().contains("HandleInterstitialFailedToLoad event received with message: No fill"));
  // With nothing loaded the show does nothing, so the banners, which hide only for a real show,
  // stay up.
  manager->ShowInterstitial();
  EXPECT_EQ(eng::ad_journal().count("interstitial.show"), 0);
  EXPECT_EQ(sim().visible_banners().size(), 2u);
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  auto* second = engine->create_object("AdManager")->add<game::AdManager>();
  // A handle taken while the object still exists: it tests false once the object is gone, when
  // second itself may no longer be used.
  eng::Ref<eng::Object> second_object(&second->object());
  frames(1);
  EXPECT_FALSE(second_object);
  EXPECT_EQ(eng::ad_journal().count("banner.create"), 2) << "still one pair of banners";
  // The duplicate must not take over the static reference as it goes.
  EXPECT_EQ(game::AdManager::instanceRef.get(), manager);
  EXPECT_TRUE(manager->object().keeps_across_loads());
}

}  // namespace
