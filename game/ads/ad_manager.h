#pragma once
// The ad manager: one per process, on the object "AdManager", kept across scene loads. It
// keeps two banners up for the whole run and loads and shows the interstitial that screens
// ask for at their transitions; banners hide while an interstitial is on screen and come back
// half a second after it closes.

#include <memory>
#include <string>

#include "game/ads/ad_network.h"
#include "platform/engine/behaviour.h"

namespace game {

class AdManager : public eng::Behaviour {
  ENG_CLASS(AdManager, eng::Behaviour)

 public:
  // The one manager of the process (reset at each launch).
  static eng::Ref<AdManager> instanceRef;
  static std::string outputMessage;

  void on_create() override;
  void on_start() override;
  void on_frame() override;

  void RequestInterstitial();
  void ShowInterstitial();
  void ShowBannerAgain();
  void RequestLeftBanner();
  void RequestRightBanner();

  // Banner events (both banners share them) and interstitial events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  // The manager of the scene's "AdManager" object, or nullptr with a warning line.
  static AdManager* find();

 private:
  ads::AdEventHandlers banner_handlers();
  ads::AdEventHandlers interstitial_handlers();
  void request_banner(std::unique_ptr<ads::BannerView>& view, const char* unit, ads::AdPosition position);

  std::unique_ptr<ads::BannerView> bannerLeftView;
  std::unique_ptr<ads::BannerView> bannerRightView;
  std::unique_ptr<ads::InterstitialAd> interstitial;
};

}  // namespace game
