/*
 * Plays the part of three advert networks inside one engine system: calls from the game are
 * journalled and set flags or queue work, and frame_step() completes the queued work through
 * callbacks. Loads wait in loads_ and video shows in videos_, each stamped with the frame it began
 * in, so that frame_step() finishes neither in the frame that asked for it. The player's side
 * enters through close_interstitial(), finish_video() and close_crosspromo(), which tell the
 * observers before the game's own callback runs. The settings are shared by the whole process,
 * while the queues belong to one launch.
 */
#include "platform/ad_services/simulated_ads.h"

#include <algorithm>

#include "platform/ad_services/ad_journal.h"
#include "platform/engine/log.h"

namespace eng {

// Built on first use. Callers get a reference, so a change counts from the next read: load() and
// video_show() fix the outcome when called, while failure_message and video_result are read at
// delivery.
AdSimulationSettings& ad_settings() {
  static AdSimulationSettings settings;
  return settings;
}

SimulatedAds::SimulatedAds(Engine& engine) : engine_(engine) {}
SimulatedAds::~SimulatedAds() = default;

// Looked up through the current engine on each call, so no pointer is kept from one launch to the
// next. It is null without an engine too, so callers must check.
SimulatedAds* simulated_ads() {
  Engine* e = Engine::current();
  return e ? e->service<SimulatedAds>() : nullptr;
}

// ---------------------------------------------------------------- banners

std::shared_ptr<SimBanner> SimulatedAds::create_banner(const std::string& unit, int width, int height,
                                                       BannerCorner corner) {
  ad_journal().record("banner.create");
  auto b = std::make_shared<SimBanner>();
  b->unit = unit;
  b->width = width;
  b->height = height;
  b->corner = corner;
  // Keeps the banner listed for visible_banners() until destroy(), even if the game drops its own
  // pointer.
  banners_.push_back(b);
  return b;
}

void SimulatedAds::load(const std::shared_ptr<SimBanner>& banner) {
  ad_journal().record("banner.load");
  if (!banner || banner->destroyed) return;
  // Success is decided here, so changing banner_loads afterwards does not affect a load already
  // waiting.
  loads_.push_back({banner, nullptr, engine_.time().frame_count(), ad_settings().banner_loads});
}

void SimulatedAds::show(const std::shared_ptr<SimBanner>& banner) {
  ad_journal().record("banner.show");
  if (banner) banner->shown = true;
}

void SimulatedAds::hide(const std::shared_ptr<SimBanner>& banner) {
  ad_journal().record("banner.hide");
  if (banner) banner->shown = false;
}

void SimulatedAds::destroy(const std::shared_ptr<SimBanner>& banner) {
  ad_journal().record("banner.destroy");
  if (!banner) return;
  // The game may still hold the pointer; the flag makes later loads do nothing and keeps visible()
  // false.
  banner->destroyed = true;
  banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

// ---------------------------------------------------------------- interstitials

std::shared_ptr<SimInterstitial> SimulatedAds::create_interstitial(const std::string& unit) {
  ad_journal().record("interstitial.create");
  // Unlike a banner, an interstitial is not listed here: besides the caller, only a waiting load
  // or on_screen_ keeps it alive.
  auto ad = std::make_shared<SimInterstitial>();
  ad->unit = unit;
  return ad;
}

void SimulatedAds::load(const std::shared_ptr<SimInterstitial>& ad) {
  ad_journal().record("interstitial.load");
  if (!ad || ad->destroyed) return;
  loads_.push_back({nullptr, ad, engine_.time().frame_count(), ad_settings().interstitial_loads});
}

bool SimulatedAds::is_loaded(const std::shared_ptr<SimInterstitial>& ad) const {
  return ad && ad->loaded && !ad->destroyed;
}

void SimulatedAds::show(const std::shared_ptr<SimInterstitial>& ad) {
  // Only a show that really happens is journalled; one that is not loaded, or is already on
  // screen, is ignored silently.
  if (!is_loaded(ad) || ad->on_screen) return;
  ad_journal().record("interstitial.show");
  ad->on_screen = true;
  on_screen_ = ad;
  if (ad->events.opening) ad->events.opening();
}

void SimulatedAds::destroy(const std::shared_ptr<SimInterstitial>& ad) {
  ad_journal().record("interstitial.destroy");
  if (!ad) return;
  // One on screen stays there until the player closes it, and then still reports its close.
  ad->destroyed = true;
  // Drops loads still waiting in the queue, so a later frame_step() reports neither success nor
  // failure for them.
  loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [&](const PendingLoad& l) { return l.interstitial == ad; }),
               loads_.end());
}

std::vector<std::shared_ptr<SimBanner>> SimulatedAds::visible_banners() const {
  std::vector<std::shared_ptr<SimBanner>> out;
  for (const auto& b : banners_)
    if (b->visible()) out.push_back(b);
  return out;
}

std::shared_ptr<SimInterstitial> SimulatedAds::interstitial_on_screen() const { return on_screen_; }

bool SimulatedAds::close_interstitial() {
  if (!on_screen_) return false;
  // The state is cleared before anyone is told, so a closed handler finds the screen free and can
  // load or show the next advert.
  std::shared_ptr<SimInterstitial> ad = std::move(on_screen_);
  on_screen_.reset();
  ad->on_screen = false;
  ad->loaded = false;  // an interstitial is shown once
  tell({AdUserAction::Kind::CloseInterstitial, {}});
  if (ad->events.closed) ad->events.closed();
  return true;
}

// ---------------------------------------------------------------- video

void SimulatedAds::video_initialize(const std::string& game_id, bool test_mode) {
  ad_journal().record("video.init");
  video_initialized_ = true;
  log_info("Video ads initialised for game " + game_id + (test_mode ? " (test mode)" : ""));
}

// One setting answers for all placements.
bool SimulatedAds::video_ready(const std::string&) const { return ad_settings().video_ready; }

void SimulatedAds::video_show(const std::string& placement, std::function<void(const std::string&)> on_result) {
  ad_journal().record("video.show");
  // A named placement makes two records: "rewardedVideo" counts under both "video.show" and
  // "video.show.rewardedVideo".
  if (!placement.empty()) ad_journal().record("video.show." + placement);
  // A show the service cannot make (nothing ready) reports Failed, as a real service does.
  SimVideoShow show{placement, std::move(on_result), engine_.time().frame_count(), !ad_settings().video_ready};
  videos_.push_back(show);
  if (presenter_) presenter_(videos_.back());
}

void SimulatedAds::video_show() { video_show("", nullptr); }

bool SimulatedAds::finish_video(const std::string& result) {
  if (videos_.empty()) return false;
  // Only this path tells the observers; videos that frame_step() ends by itself go straight to
  // deliver_video() and are not reported as player actions.
  tell({AdUserAction::Kind::FinishVideo, result});
  deliver_video(result);
  return true;
}

void SimulatedAds::tell(const AdUserAction& action) {
  for (const auto& observer : user_observers_) observer(action);
}

void SimulatedAds::deliver_video(const std::string& result) {
  if (videos_.empty()) return;
  // Taken off the queue before the callback runs, because the callback may show another video and
  // so change videos_.
  SimVideoShow show = std::move(videos_.front());
  videos_.erase(videos_.begin());
  if (show.on_result) show.on_result(result);
}

// ---------------------------------------------------------------- cross-promotion

void SimulatedAds::crosspromo_cache() {
  ad_journal().record("crosspromo.cache");
  crosspromo_cached_ = true;
}

void SimulatedAds::crosspromo_show() {
  ad_journal().record("crosspromo.show");
  // Without an earlier crosspromo_cache() the call is journalled but nothing appears. Showing does
  // not use up the cache, so one caching serves later shows as well.
  if (crosspromo_cached_) crosspromo_on_screen_ = true;
}

bool SimulatedAds::close_crosspromo() {
  if (!crosspromo_on_screen_) return false;
  crosspromo_on_screen_ = false;
  tell({AdUserAction::Kind::CloseCrossPromotion, {}});
  return true;
}

// ---------------------------------------------------------------- time

void SimulatedAds::frame_step(float) {
  const uint64_t frame = engine_.time().frame_count();
  std::vector<PendingLoad> due;
  std::vector<PendingLoad> later;
  // The due loads are split off before any callback runs, since a callback may call load() or
  // destroy() and change loads_. A load started in frame 10 stays in later during frame 10 and is
  // due in frame 11.
  for (auto& l : loads_) (l.started_frame < frame ? due : later).push_back(std::move(l));
  loads_ = std::move(later);
  for (auto& l : due) {
    // Each entry holds exactly one of the two pointers, and that pointer keeps the events alive
    // while they are called.
    const AdEvents& ev = l.banner ? l.banner->events : l.interstitial->events;
    if (l.succeeds) {
      // The flag is set before the event, so a loaded handler can show the advert at once.
      if (l.banner) l.banner->loaded = true;
      if (l.interstitial) l.interstitial->loaded = true;
      if (ev.loaded) ev.loaded();
    } else if (ev.failed_to_load) {
      ev.failed_to_load(ad_settings().failure_message);
    }
  }
  // Videos queue in show order, so testing the front is enough. If a result callback in frame 11
  // shows another video, its shown_frame is 11, which is not below 11, so the loop ends and that
  // video waits for frame 12.
  if (!videos_wait_for_finish()) {
    // Headless: each video ends one frame after its show, with the configured result.
    while (!videos_.empty() && videos_.front().shown_frame < frame)
      deliver_video(videos_.front().fails ? "Failed" : ad_settings().video_result);
  }
}

}  // namespace eng
