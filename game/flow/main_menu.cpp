/*
 * Runs the menu: on start it gets the adverts ready, then button names arrive in BtnController and
 * become panel switches, page links or quitting. A rewarded video takes its own path: WatchVideo
 * keeps the offer in cashAdded, HandleShowResult pays it into the saved balance, and a
 * congratulation follows; when no video can be shown, a short notice appears instead. Coins and
 * tutorial progress live in the store and outlast the scene, while counter lasts only as long as
 * the process.
 */
#include "game/flow/main_menu.h"

#include "config/build_settings.h"
#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video.h"
#include "game/common/coin_balance.h"
#include "game/common/panels.h"
#include "game/shop/shop_alert.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/store/store_access.h"

namespace game {

int32_t MainMenu_Script::counter = 0;

namespace {
constexpr float kCrossPromoDelaySeconds = 1.0f;
constexpr float kNoVideoNoticeSeconds = 2.0f;
}  // namespace

ENG_DESCRIBE(MainMenu_Script, b) {
  b.field(ENG_NAME(Menu))
      .field(ENG_NAME(BIKESelection))
      .field(ENG_NAME(loading))
      .field(ENG_NAME(AttachmentSystem))
      .field(ENG_NAME(gos_Cong))
      .field(ENG_NAME(WeaponCaches))
      .field(ENG_NAME(gos_VideoNotAvaiable))
      .field(ENG_NAME(zoneId))
      .field(ENG_NAME(cashAdded));
  b.method(ENG_NAME(BtnController))
      .method(ENG_NAME(WatchVideo))
      .method(ENG_NAME(CloseDialogue))
      .method(ENG_NAME(Congratulaion))
      .method(ENG_NAME(CrossPromoAds))
      .method(ENG_NAME(VideoNotShow));
  b.requires_object(names::kAdManager);
  b.static_field(ENG_NAME(counter));
}

void MainMenu_Script::on_start() {
  engine().application().set_keep_screen_awake(true);
  ++counter;
  // The first start makes counter 1 and shows nothing, the second makes it 2 and does, the third
  // does not. The interstitial is cached now, so CrossPromoAds has a second's head start before
  // showing it.
  if (counter % 2 == 0) {
    ads::cross_promotion().cache_interstitial();
    call_later(&MainMenu_Script::CrossPromoAds, kCrossPromoDelaySeconds);
  }
  // A missing key reads as 0, so a player with no colour saved gets 1 and a saved choice is kept.
  if (eng::store().get_int(keys::kGetColor) == 0) eng::store().set_int(keys::kGetColor, 1);
  ads::video_ads().initialize(settings::kVideoGameId, false);
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void MainMenu_Script::on_frame() {
  // GuiController's result panels load this scene without setting the time scale, so whatever the
  // match left behind is put right here.
  engine().time().set_scale(1.0f);
  const eng::Input* input = engine().service<eng::Input>();
  if (input && engine().application().developer_keys() && input->key_down(eng::Key::D)) eng::store().remove_all();
}

void MainMenu_Script::BtnController(const std::string& button) {
  if (button == names::kPlayButton) {
    if (eng::store().get_string(keys::kTutorial) == keys::kTutorialWatched) {
      set_shown(AttachmentSystem, true);
      set_shown(Menu, false);
    } else {
      // On a first run the panel does the rest: showing it starts the routine in Loading, which
      // loads the tutorial.
      set_shown(loading, true);
    }
    if (AdManager* ads = AdManager::find()) {
      ads->ShowInterstitial();
      ads->RequestInterstitial();
    }
  } else if (button == names::kShopButton) {
    set_shown(AttachmentSystem, true);
    set_shown(Menu, false);
  } else if (button == names::kBackButton) {
    set_shown(WeaponCaches, false);
    set_shown(Menu, true);
  } else if (button == "Rate" || button == "More") {
    engine().application().open_url(settings::kStorePageUrl);
  } else if (button == "privacy") {
    engine().application().open_url(settings::kPrivacyPolicyUrl);
  } else if (button == "Exit") {
    engine().application().quit();
  }
}

void MainMenu_Script::WatchVideo(const std::string& bonusPoints) {
  const auto amount = eng::parse_int_arg(bonusPoints);
  if (!amount) {
    eng::log_warning("WatchVideo: the offer \"" + bonusPoints + "\" is not a whole number of coins; no video shown");
    return;
  }
  // Set only once the text has parsed, and kept for HandleShowResult, which is given the result
  // but not the amount.
  cashAdded = *amount;
  if (!ads::show_rewarded_video(*this, &MainMenu_Script::HandleShowResult, ads::kRewardedPlacement, true)) {
    CloseDialogue();
    set_shown(gos_VideoNotAvaiable, true);
    call_later(&MainMenu_Script::VideoNotShow, kNoVideoNoticeSeconds);
  }
}

void MainMenu_Script::HandleShowResult(ads::ShowResult result) {
  ads::settle_rewarded_video(result, {[this] {
                                        // The balance is read here and not when the offer was
                                        // made, so coins gained or spent in between are kept. The
                                        // returned bool tells the settling code whether the wallet
                                        // really grew.
                                        const int32_t before = eng::store().get_int(keys::kTotalCoins);
                                        const int32_t after = flow::changed_balance(before, cashAdded);
                                        eng::store().set_int(keys::kTotalCoins, after);
                                        return after > before;  // an offer of no coins, or a wallet already full
                                      },
                                      [this] { CloseDialogue(); }, gos_Cong, [this] { Congratulaion(); }});
}

void MainMenu_Script::CloseDialogue() {
  set_shown(gos_Cong, false);
  // The shop's pop-up is touched only while WeaponCaches is on screen; VideoNotShow closes it
  // without that condition.
  if (is_shown(WeaponCaches)) shop::close_alert_if_open();
}

void MainMenu_Script::Congratulaion() { set_shown(gos_Cong, true); }

void MainMenu_Script::CrossPromoAds() {
  ads::cross_promotion().show_interstitial();
  eng::log_info("Showing the cross-promotion interstitial");
}

void MainMenu_Script::VideoNotShow() {
  set_shown(gos_VideoNotAvaiable, false);
  shop::close_alert_if_open();
}

}  // namespace game
