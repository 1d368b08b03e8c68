#pragma once
// Simulated advert networks that stand in for real ones on the desktop and in tests: the
// display network (banners, interstitials), the video service and the cross-promotion
// network. They behave like the real ones from the game's side — loads finish later, events
// arrive on the main thread, a shown video reports a result — and journal every call.
//
// Timing: a load finishes one frame after it starts (success or failure as configured); a
// shown video delivers its result one frame after the show unless a presenter (the window
// front end) takes it over; an interstitial stays on screen until it is closed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace eng {

// What the simulation does; the scenario runner's `ads` commands and the front end set it.
// Process-wide, so settings made before a launch hold for it.
struct AdSimulationSettings {
  bool banner_loads = true;
  bool interstitial_loads = true;
  bool video_ready = true;
  std::string video_result = "Finished";  // Finished, Skipped or Failed
  // Shown videos wait for finish_video() as under a presenter (a replay of a window session,
  // where the player watched or skipped each video).
  bool videos_held = false;
  std::string failure_message = "No fill";
};
AdSimulationSettings& ad_settings();

// The five events of a banner or an interstitial.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failed_to_load;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leaving_application;
};

enum class BannerCorner { TopLeft, TopRight };

struct SimBanner {
  std::string unit;
  int width = 320, height = 50;
  BannerCorner corner = BannerCorner::TopLeft;
  AdEvents events;
  bool loaded = false;
  bool shown = false;  // show asked for and not hidden since
  bool destroyed = false;
  // On screen: loaded, shown and not destroyed.
  bool visible() const { return loaded && shown && !destroyed; }
};

struct SimInterstitial {
  std::string unit;
  AdEvents events;
  bool loaded = false;
  bool on_screen = false;
  bool destroyed = false;
};

// A show of the video service waiting for its result.
struct SimVideoShow {
  std::string placement;                                     // empty: the default placement
  std::function<void(const std::string& result)> on_result;  // may be empty (plain show)
  uint64_t shown_frame = 0;
  bool fails = false;  // shown while no video was ready: the result is Failed
};

// What the player did to a full-screen advert: closed the interstitial or the cross-promotion,
// or ended a video (watched to the end, skipped, or one that could not be shown).
struct AdUserAction {
  enum class Kind { CloseInterstitial, CloseCrossPromotion, FinishVideo };
  Kind kind = Kind::CloseInterstitial;
  std::string video_result;  // FinishVideo: Finished, Skipped or Failed
};

// The display ad network, the video service and the cross-promotion network in one
// per-launch service; install_ad_services() creates it.
class SimulatedAds : public System {
 public:
  explicit SimulatedAds(Engine& engine);
  ~SimulatedAds() override;

  // ---- display network ----
  std::shared_ptr<SimBanner> create_banner(const std::string& unit, int width, int height, BannerCorner corner);
  void load(const std::shared_ptr<SimBanner>& banner);
  void show(const std::shared_ptr<SimBanner>& banner);
  void hide(const std::shared_ptr<SimBanner>& banner);
  void destroy(const std::shared_ptr<SimBanner>& banner);
  std::shared_ptr<SimInterstitial> create_interstitial(const std::string& unit);
  void load(const std::shared_ptr<SimInterstitial>& ad);
  bool is_loaded(const std::shared_ptr<SimInterstitial>& ad) const;
  void show(const std::shared_ptr<SimInterstitial>& ad);
  void destroy(const std::shared_ptr<SimInterstitial>& ad);

  // ---- video service ----
  void video_initialize(const std::string& game_id, bool test_mode);
  bool video_initialized() const { return video_initialized_; }
  bool video_ready(const std::string& placement = "") const;
  void video_show(const std::string& placement, std::function<void(const std::string&)> on_result);
  void video_show();  // the default placement, no result

  // ---- cross-promotion ----
  void crosspromo_cache();
  void crosspromo_show();

  // ---- the user's side: what is on screen, closing it ----
  std::vector<std::shared_ptr<SimBanner>> visible_banners() const;
  std::shared_ptr<SimInterstitial> interstitial_on_screen() const;
  // Closes the interstitial on screen (even one the game has destroyed meanwhile); false
  // when none is on screen.
  [[nodiscard]] bool close_interstitial();
  // A presenter (the window) shows videos itself and finishes them with finish_video().
  void set_video_presenter(std::function<void(const SimVideoShow&)> presenter) { presenter_ = std::move(presenter); }
  bool videos_wait_for_finish() const { return presenter_ || ad_settings().videos_held; }
  const std::vector<SimVideoShow>& videos_playing() const { return videos_; }
  // Ends the oldest video playing with `result`; false when none plays.
  [[nodiscard]] bool finish_video(const std::string& result);
  bool crosspromo_on_screen() const { return crosspromo_on_screen_; }
  // Closes the cross-promotion on screen; false when none is.
  [[nodiscard]] bool close_crosspromo();
  // Told of every close and video end above, as it happens (a session recorder writes them down).
  void add_user_observer(std::function<void(const AdUserAction&)> observer) {
    user_observers_.push_back(std::move(observer));
  }

  void frame_step(float dt) override;

 private:
  struct PendingLoad {
    std::shared_ptr<SimBanner> banner;
    std::shared_ptr<SimInterstitial> interstitial;
    uint64_t started_frame;
    bool succeeds;
  };
  Engine& engine_;
  std::vector<std::shared_ptr<SimBanner>> banners_;
  std::shared_ptr<SimInterstitial> on_screen_;
  std::vector<PendingLoad> loads_;
  std::vector<SimVideoShow> videos_;
  std::function<void(const SimVideoShow&)> presenter_;
  std::vector<std::function<void(const AdUserAction&)>> user_observers_;
  void deliver_video(const std::string& result);
  void tell(const AdUserAction& action);
  bool video_initialized_ = false;
  bool crosspromo_cached_ = false;
  bool crosspromo_on_screen_ = false;
};

// The running launch's simulated services, or nullptr when not installed.
SimulatedAds* simulated_ads();

}  // namespace eng
