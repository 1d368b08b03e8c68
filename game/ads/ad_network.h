#pragma once
// The advert services as the game uses them: a display ad network (banners and interstitials
// by ad unit, each with five events), a video ad service (readiness and shows with a result)
// and a cross-promotion network. The game talks only to these interfaces; which networks
// stand behind them is decided where a launch is wired (install_ads).

#include <functional>
#include <memory>
#include <string>

namespace game::ads {

// An advert request; the game always sends an empty one (no keywords, no test devices).
struct AdRequest {};

// The five events of a banner or an interstitial, delivered on the main thread.
struct AdEventHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failed_to_load;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leaving_application;
};

// The network's standard banner is 320 x 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize banner() { return {}; }
};
enum class AdPosition { TopLeft, TopRight };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void set_handlers(AdEventHandlers handlers) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void set_handlers(AdEventHandlers handlers) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class DisplayAdNetwork {
 public:
  virtual ~DisplayAdNetwork() = default;
  virtual std::unique_ptr<BannerView> create_banner(const std::string& ad_unit, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit) = 0;
};

enum class ShowResult { Finished, Skipped, Failed };
const char* show_result_name(ShowResult r);

// Options of a video show; the result callback is called once, later, with the outcome.
struct ShowOptions {
  std::function<void(ShowResult)> result_callback;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void initialize(const std::string& game_id, bool test_mode) = 0;
  // Readiness of the default placement, or of a named one.
  virtual bool is_ready() const = 0;
  virtual bool is_ready(const std::string& placement) const = 0;
  // Shows a placement (empty: the default one) and reports through the options' callback.
  virtual void show(const std::string& placement, ShowOptions options) = 0;
  // Shows the default placement with no result handling.
  virtual void show() = 0;
};

class CrossPromotion {
 public:
  virtual ~CrossPromotion() = default;
  // Caches, and shows, an interstitial at the network's default location.
  virtual void cache_interstitial() = 0;
  virtual void show_interstitial() = 0;
};

// The services of the running launch.
DisplayAdNetwork& display_network();
VideoAdService& video_ads();
CrossPromotion& cross_promotion();

}  // namespace game::ads
