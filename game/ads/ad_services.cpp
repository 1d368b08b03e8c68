/*
 * Adapts the platform's simulated adverts to the game's interfaces. The adapters hold a reference
 * to one SimulatedAds and forward their calls to it, so it must outlive them. Banner and
 * interstitial adapters also share ownership of the simulated ad they stand for, and the event
 * handlers are stored on that ad. install_ads() finds or installs the simulation, builds the three
 * services over it and registers them together.
 */
#include "game/ads/ad_services.h"

#include "platform/ad_services/ad_services_module.h"
#include "platform/ad_services/simulated_ads.h"

namespace game::ads {

// The game's advert interfaces over the platform's simulated networks.
namespace {

// The handlers are matched by position. Four of the five have the same type, so swapping two of
// them would still compile and send events to the wrong handler.
eng::AdEvents to_platform(AdEventHandlers h) {
  return {std::move(h.loaded), std::move(h.failed_to_load), std::move(h.opening), std::move(h.closed),
          std::move(h.leaving_application)};
}

// Dropping this wrapper only gives up its share of the banner; it does not call sim_.destroy(), so
// the owner calls destroy() first.
class SimBannerView : public BannerView {
 public:
  SimBannerView(eng::SimulatedAds& sim, std::shared_ptr<eng::SimBanner> b) : sim_(sim), banner_(std::move(b)) {}
  // Replaces the whole set of handlers, including those left empty in the new one.
  void set_handlers(AdEventHandlers h) override { banner_->events = to_platform(std::move(h)); }
  void load(const AdRequest&) override { sim_.load(banner_); }
  void show() override { sim_.show(banner_); }
  void hide() override { sim_.hide(banner_); }
  void destroy() override { sim_.destroy(banner_); }

 private:
  eng::SimulatedAds& sim_;
  std::shared_ptr<eng::SimBanner> banner_;
};

class SimInterstitialAd : public InterstitialAd {
 public:
  SimInterstitialAd(eng::SimulatedAds& sim, std::shared_ptr<eng::SimInterstitial> ad) : sim_(sim), ad_(std::move(ad)) {}
  void set_handlers(AdEventHandlers h) override { ad_->events = to_platform(std::move(h)); }
  void load(const AdRequest&) override { sim_.load(ad_); }
  // Asked of the simulation each time, so no copy of the state here can go stale.
  bool is_loaded() const override { return sim_.is_loaded(ad_); }
  void show() override { sim_.show(ad_); }
  void destroy() override { sim_.destroy(ad_); }

 private:
  eng::SimulatedAds& sim_;
  std::shared_ptr<eng::SimInterstitial> ad_;
};

class SimDisplayNetwork : public DisplayAdNetwork {
 public:
  explicit SimDisplayNetwork(eng::SimulatedAds& sim) : sim_(sim) {}
  std::unique_ptr<BannerView> create_banner(const std::string& unit, AdSize size, AdPosition pos) override {
    // Anything but TopLeft becomes TopRight; a new AdPosition value needs its own case here.
    auto corner = pos == AdPosition::TopLeft ? eng::BannerCorner::TopLeft : eng::BannerCorner::TopRight;
    return std::make_unique<SimBannerView>(sim_, sim_.create_banner(unit, size.width, size.height, corner));
  }
  std::unique_ptr<InterstitialAd> create_interstitial(const std::string& unit) override {
    return std::make_unique<SimInterstitialAd>(sim_, sim_.create_interstitial(unit));
  }

 private:
  eng::SimulatedAds& sim_;
};

// The match is exact, including case: "finished" gives Failed. Unknown text therefore never counts
// as a finished video.
ShowResult parse_result(const std::string& r) {
  if (r == "Finished") return ShowResult::Finished;
  if (r == "Skipped") return ShowResult::Skipped;
  return ShowResult::Failed;
}

class SimVideoService : public VideoAdService {
 public:
  explicit SimVideoService(eng::SimulatedAds& sim) : sim_(sim) {}
  void initialize(const std::string& game_id, bool test_mode) override { sim_.video_initialize(game_id, test_mode); }
  bool is_ready() const override { return sim_.video_ready(); }
  bool is_ready(const std::string& placement) const override { return sim_.video_ready(placement); }
  void show(const std::string& placement, ShowOptions options) override {
    auto cb = std::move(options.result_callback);
    // An absent callback is passed on as an empty function and not wrapped, since the wrapper
    // would look callable and then throw when it called the empty `cb`.
    sim_.video_show(
        placement,
        cb ? std::function<void(const std::string&)>([cb](const std::string& r) { cb(parse_result(r)); }) : nullptr);
  }
  void show() override { sim_.video_show(); }

 private:
  eng::SimulatedAds& sim_;
};

class SimCrossPromotion : public CrossPromotion {
 public:
  explicit SimCrossPromotion(eng::SimulatedAds& sim) : sim_(sim) {}
  void cache_interstitial() override { sim_.crosspromo_cache(); }
  void show_interstitial() override { sim_.crosspromo_show(); }

 private:
  eng::SimulatedAds& sim_;
};

}  // namespace

void install_ads(eng::Engine& engine) {
  if (!engine.service<eng::SimulatedAds>()) eng::install_ad_services(engine);
  eng::SimulatedAds& sim = engine.require<eng::SimulatedAds>();
  auto s = std::make_shared<AdServices>();
  s->display = std::make_unique<SimDisplayNetwork>(sim);
  s->video = std::make_unique<SimVideoService>(sim);
  s->cross_promotion = std::make_unique<SimCrossPromotion>(sim);
  // Registered only once all three members are filled, because the accessors in ad_network.cpp
  // dereference them without a null test.
  engine.set_service(std::move(s));
}

}  // namespace game::ads
