/*
 * Picks the menu scene's opening panel, keeps the coin line and video button current, and runs the
 * rewarded-video offer for the arena on show. An offer goes from VideoDialogue to WatchVideo,
 * which parses its argument and starts show_when_ready; the outcome comes back through
 * HandleShowResult, which can write the arena's purchase key. If no video can be shown, a timed
 * notice replaces the dialogue.
 */
#include "game/shop/slider_controller.h"

#include "game/ads/rewarded_video.h"
#include "game/common/panels.h"
#include "game/shop/arena_table.h"
#include "game/shop/player_selection.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

bool SliderController::dogSelection = false;

ENG_DESCRIBE(SliderController, b) {
  b.field(ENG_NAME(mySlider))
      .field(ENG_NAME(gos_Menu))
      .field(ENG_NAME(gos_DogSelection))
      .field(ENG_NAME(gos_watchVideo))
      .field(ENG_NAME(gos_Cong))
      .field(ENG_NAME(gos_buyFailPanel))
      .field(ENG_NAME(gos_VideoNotAvaiable))
      .field(ENG_NAME(gos_Video))
      .field(ENG_NAME(totalScore))
      .field(ENG_NAME(zoneId))
      .field(ENG_NAME(cashAdded));
  b.method(ENG_NAME(VideoDialogue))
      .method(ENG_NAME(WatchVideo))
      .method(ENG_NAME(CloseDialogue))
      .method(ENG_NAME(Congratulaion))
      .method(ENG_NAME(VideoNotShow));
  b.static_field(ENG_NAME(dogSelection));
}

void SliderController::on_start() {
  set_shown(gos_Menu, !dogSelection);
  set_shown(gos_DogSelection, dogSelection);
}

void SliderController::on_frame() {
  if (totalScore) totalScore->text = std::to_string(eng::store().get_int(keys::kTotalCoins)) + " ";
  // Only the button's object is switched, not this one, so the readiness test keeps running.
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

// Takes its arguments by value because a coroutine keeps its own copies, whereas references could
// outlive what WatchVideo passed in.
eng::Routine SliderController::show_when_ready(std::string placement, ads::ShowOptions options) {
  if (!ads::show_rewarded_video(placement, std::move(options), false)) {
    CloseDialogue();
    set_shown(gos_VideoNotAvaiable, true);
    // VideoNotShow takes the notice down again after 2 seconds.
    call_later(&SliderController::VideoNotShow, kNoVideoNoticeSeconds);
  }
  co_return;
}

// Leaves the no-video notice alone, since that one has its own timer.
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
  ads::settle_rewarded_video(result, {[] {
                                        // The arena is read when the result is settled, not when
                                        // the video was started.
                                        const int32_t arena = PlayerSelection_Script::BIKEIndex;
                                        const auto entry = shop::arena_entry(arena);
                                        // The lock state is taken before the key is written, since
                                        // afterwards the test would find 1 and report nothing
                                        // newly unlocked. A free arena reports false either way.
                                        const bool was_locked =
                                            entry && entry->needs_key &&
                                            eng::store().get_int(keys::purchased(keys::kArena, arena)) != 1;
                                        eng::store().set_int(keys::purchased(keys::kArena, arena), 1);
                                        return was_locked;
                                      },
                                      [this] { CloseDialogue(); }, gos_Cong, [this] { Congratulaion(); }});
}

}  // namespace game
