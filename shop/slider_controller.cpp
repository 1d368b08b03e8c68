/*
 * Drives the menu's arena screen: it picks the panel to open on, keeps the coin total and the
 * video button current, and runs the offer to unlock an arena by watching a video. WatchVideo
 * stores the amount and starts show_when_ready, which either shows the video, with its result
 * coming back to HandleShowResult, or puts up a timed notice. Only a finished video writes a
 * purchase, under the arena index held by PlayerSelection_Script.
 */
#include "shop/slider_controller.h"

#include "ads/reward_notice.h"
#include "ads/rewarded_video.h"
#include "flow/panels.h"
#include "flow/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"
#include "shop/player_selection.h"

namespace game {

bool SliderController::dogSelection = false;

ENG_DESCRIBE(SliderController, b) {
  using S = SliderController;
  b.field("mySlider", &S::mySlider)
      .field("gos_Menu", &S::gos_Menu)
      .field("gos_DogSelection", &S::gos_DogSelection)
      .field("gos_watchVideo", &S::gos_watchVideo)
      .field("gos_Cong", &S::gos_Cong)
      .field("gos_buyFailPanel", &S::gos_buyFailPanel)
      .field("gos_VideoNotAvaiable", &S::gos_VideoNotAvaiable)
      .field("gos_Video", &S::gos_Video)
      .field("totalScore", &S::totalScore)
      .field("zoneId", &S::zoneId)
      .field("cashAdded", &S::cashAdded);
  b.method("VideoDialogue", &S::VideoDialogue)
      .method("WatchVideo", &S::WatchVideo)
      .method("CloseDialogue", &S::CloseDialogue)
      .method("Congratulaion", &S::Congratulaion)
      .method("VideoNotShow", &S::VideoNotShow);
}

// dogSelection is read once here, so changing it later leaves the panels alone until the next
// start.
void SliderController::on_start() {
  set_shown(gos_Menu, !dogSelection);
  set_shown(gos_DogSelection, dogSelection);
}

// Both values are polled, so new coins or a newly ready video show up on the next frame.
void SliderController::on_frame() {
  if (totalScore) totalScore->text = std::to_string(eng::store().get_int(keys::kTotalCoins)) + " ";
  if (gos_Video) gos_Video->object().set_active(ads::video_ads().is_ready());
}

void SliderController::VideoDialogue() { set_shown(gos_watchVideo, true); }

void SliderController::WatchVideo(const std::string& bonusPoints) {
  const auto amount = eng::parse_int_arg(bonusPoints);
  if (!amount) {
    eng::log_warning("WatchVideo: \"" + bonusPoints + "\" is not a whole number; no video shown");
    return;
  }
  cashAdded = *amount;
  start_routine(show_when_ready(zoneId, ads::results_to(*this, &SliderController::HandleShowResult)));
}

eng::Routine SliderController::show_when_ready(std::string placement, ads::ShowOptions options) {
  if (ads::video_ads().is_ready()) {
    ads::video_ads().show(placement, std::move(options));
  } else {
    CloseDialogue();
    set_shown(gos_VideoNotAvaiable, true);
    // CloseDialogue leaves the notice alone, so this timed call is what hides it; the string must
    // match the method's name.
    call_later("VideoNotShow", kNoVideoNoticeSeconds);
  }
  co_return;
}

void SliderController::CloseDialogue() {
  set_shown(gos_watchVideo, false);
  set_shown(gos_Cong, false);
  set_shown(gos_buyFailPanel, false);
}

void SliderController::Congratulaion() { set_shown(gos_Cong, true); }

void SliderController::VideoNotShow() {
  eng::log_info("Xarr Sa");
  set_shown(gos_VideoNotAvaiable, false);
}

void SliderController::HandleShowResult(ads::ShowResult result) {
  switch (result) {
    case ads::ShowResult::Finished:
      eng::store().set_int(keys::purchased(keys::kArena, PlayerSelection_Script::BIKEIndex), 1);
      // CloseDialogue also hides gos_Cong, so it has to come before Congratulaion or the result
      // panel would vanish at once.
      CloseDialogue();
      RewardNotice::tell_on(gos_Cong, true);
      Congratulaion();
      break;
    // A skipped video records nothing and leaves the offer panel as it was.
    case ads::ShowResult::Skipped:
      eng::log_warning("Video was skipped.");
      break;
    case ads::ShowResult::Failed:
      eng::log_warning("Video failed to show.");
      CloseDialogue();
      RewardNotice::tell_on(gos_Cong, false);
      Congratulaion();
      break;
  }
}

}  // namespace game
