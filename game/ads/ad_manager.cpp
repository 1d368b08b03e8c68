/*
 * Requests banners and interstitials from ads::display_network(), holds the resulting views and
 * turns their events into log lines. Each request replaces the view held before it, in the order
 * destroy, create, attach handlers, load. An interstitial has to be requested ahead of its show,
 * because showing one that is not loaded only logs a line. The interstitial's close is the one
 * event that does more than log: it schedules the banners' return.
 */
#include "game/ads/ad_manager.h"

#include "config/build_settings.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game {

eng::Ref<AdManager> AdManager::instanceRef;
std::string AdManager::outputMessage;

ENG_DESCRIBE(AdManager, b) {
  b.method(ENG_NAME(RequestInterstitial))
      .method(ENG_NAME(ShowInterstitial))
      .method(ENG_NAME(ShowBannerAgain))
      .method(ENG_NAME(RequestLeftBanner))
      .method(ENG_NAME(RequestRightBanner));
  b.static_field(ENG_NAME(instanceRef)).static_field(ENG_NAME(outputMessage));
}

// Looks the object up by name in the scene and does not use instanceRef. The result is null both
// when the object is missing and when it lacks this component, so callers must test it.
AdManager* AdManager::find() {
  eng::Object* o = eng::engine().find(names::kAdManager);
  AdManager* m = o ? o->get<AdManager>() : nullptr;
  if (!m) eng::log_warning("no \"AdManager\" object with an AdManager in the scene");
  return m;
}

void AdManager::on_create() {
  // The first manager finds instanceRef empty and goes on to claim it; a second finds it set to
  // another object and removes itself. Comparing with `this` keeps the registered manager from
  // removing itself.
  if (instanceRef && instanceRef.get() != this) {
    // The copy a reloaded scene brings along: it goes at once and nothing else of it runs.
    set_enabled(false);
    // Removes the whole object, not just this component, and returns before instanceRef is
    // touched, so the first manager stays registered.
    engine().remove(&object());
    return;
  }
  instanceRef = this;
  engine().keep_across_loads(&object());
}

void AdManager::on_start() {
  RequestLeftBanner();
  RequestRightBanner();
  // The requests above create the views, so they have to come first. show() follows at once,
  // without waiting for the loaded event.
  if (bannerLeftView) bannerLeftView->show();
  if (bannerRightView) bannerRightView->show();
  eng::log_info("Revenue to aa raha hy");
}

// Set again on each frame, so a different target set elsewhere lasts only until this next runs.
void AdManager::on_frame() { engine().time().set_target_frame_rate(60); }

void AdManager::request_banner(std::unique_ptr<ads::BannerView>& view, const char* unit, ads::AdPosition position) {
  // The old banner is destroyed explicitly: replacing the pointer alone would not call destroy()
  // on the network's side.
  if (view) view->destroy();
  view = ads::display_network().create_banner(unit, ads::AdSize::banner(), position);
  // Handlers go in before load(), so an event raised during loading already finds them.
  view->set_handlers(banner_handlers());
  view->load(ads::AdRequest{});
}

void AdManager::RequestLeftBanner() {
  request_banner(bannerLeftView, settings::kLeftBannerUnit, ads::AdPosition::TopLeft);
}

void AdManager::RequestRightBanner() {
  request_banner(bannerRightView, settings::kRightBannerUnit, ads::AdPosition::TopRight);
}

void AdManager::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial = ads::display_network().create_interstitial(settings::kInterstitialUnit);
  interstitial->set_handlers(interstitial_handlers());
  interstitial->load(ads::AdRequest{});
}

void AdManager::ShowInterstitial() {
  // Banners are hidden only when an interstitial is really shown. Hiding them in the other case
  // would leave them hidden, as no close event would follow to bring them back.
  if (interstitial && interstitial->is_loaded()) {
    interstitial->show();
    if (bannerLeftView) bannerLeftView->hide();
    if (bannerRightView) bannerRightView->hide();
  } else {
    eng::log_info("Interstitial is not ready yet");
  }
}

void AdManager::ShowBannerAgain() {
  if (bannerLeftView) bannerLeftView->show();
  if (bannerRightView) bannerRightView->show();
}

// Handlers hold a checked reference: an event arriving after the manager is gone does nothing.
ads::AdEventHandlers AdManager::banner_handlers() {
  eng::Ref<AdManager> self(this);
  ads::AdEventHandlers h;
  h.loaded = [self] {
    if (self) self->HandleAdLoaded();
  };
  h.failed_to_load = [self](const std::string& m) {
    if (self) self->HandleAdFailedToLoad(m);
  };
  h.opening = [self] {
    if (self) self->HandleAdOpened();
  };
  h.closed = [self] {
    if (self) self->HandleAdClosed();
  };
  h.leaving_application = [self] {
    if (self) self->HandleAdLeftApplication();
  };
  return h;
}

ads::AdEventHandlers AdManager::interstitial_handlers() {
  eng::Ref<AdManager> self(this);
  ads::AdEventHandlers h;
  h.loaded = [self] {
    if (self) self->HandleInterstitialLoaded();
  };
  h.failed_to_load = [self](const std::string& m) {
    if (self) self->HandleInterstitialFailedToLoad(m);
  };
  h.opening = [self] {
    if (self) self->HandleInterstitialOpened();
  };
  h.closed = [self] {
    if (self) self->HandleInterstitialClosed();
  };
  h.leaving_application = [self] {
    if (self) self->HandleInterstitialLeftApplication();
  };
  return h;
}

void AdManager::HandleAdLoaded() { eng::log_info("HandleAdLoaded event received"); }
// The logged name differs from the method's: search a log for HandleFailedToReceiveAd.
void AdManager::HandleAdFailedToLoad(const std::string& message) {
  eng::log_info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager::HandleAdOpened() { eng::log_info("HandleAdOpened event received"); }
void AdManager::HandleAdClosed() { eng::log_info("HandleAdClosed event received"); }
void AdManager::HandleAdLeftApplication() { eng::log_info("HandleAdLeftApplication event received"); }
void AdManager::HandleInterstitialLoaded() { eng::log_info("HandleInterstitialLoaded event received"); }
void AdManager::HandleInterstitialFailedToLoad(const std::string& message) {
  eng::log_info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdManager::HandleInterstitialOpened() { eng::log_info("HandleInterstitialOpened event received"); }
void AdManager::HandleInterstitialClosed() {
  eng::log_info("HandleInterstitialClosed event received");
  // Restoring goes through ShowBannerAgain(), which skips a view that was never created.
  call_later(&AdManager::ShowBannerAgain, 0.5f);
}
void AdManager::HandleInterstitialLeftApplication() {
  eng::log_info("HandleInterstitialLeftApplication event received");
}

}  // namespace game
