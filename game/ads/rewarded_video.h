#pragma once
// The rewarded-video pattern every screen follows (main menu, arena screen, match screen): a
// show whose result goes to a handler of the screen's behaviour, through a checked reference
// (a result arriving after the screen is gone does nothing), and one way of settling that
// result; each screen supplies only what it pays and its two panels.

#include <functional>
#include <string>

#include "game/ads/ad_network.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace game::ads {

inline constexpr const char* kRewardedPlacement = "rewardedVideo";

// Options whose result callback runs `handler` on `screen` if it still exists.
template <class Screen>
ShowOptions results_to(Screen& screen, void (Screen::*handler)(ShowResult)) {
  ShowOptions options;
  eng::Ref<Screen> self(&screen);
  options.result_callback = [self, handler](ShowResult r) {
    if (Screen* s = self.get()) (s->*handler)(r);
  };
  return options;
}

// Asks the video service once whether a video is ready; if so shows `placement` (empty: the
// service's default) with the result going to `handler` of `screen`, after the line "Showing
// rewarded video advert" when `announce`, and returns true. Returns false, showing nothing,
// when no video is ready.
[[nodiscard]] bool show_rewarded_video(const std::string& placement, ShowOptions options, bool announce);
template <class Screen>
[[nodiscard]] bool show_rewarded_video(Screen& screen, void (Screen::*handler)(ShowResult),
                                       const std::string& placement, bool announce) {
  return show_rewarded_video(placement, results_to(screen, handler), announce);
}

// What one screen does with a result.
struct RewardSite {
  std::function<bool()> pay;            // the reward, on Finished only; whether it added anything
  std::function<void()> close_dialogs;  // on Finished (after paying) and on Failed
  eng::Ref<eng::Object> notice;         // the congratulation panel, whose RewardNotice says
                                        // whether the video paid (reward_notice.h)
  std::function<void()> congratulate;   // after closing the dialogs and telling the notice
};

// Finished: pay, close the dialogs, tell the notice whether the reward added anything,
// congratulate. Failed: the
// warning "Video failed to show.", then close, tell the notice nothing was paid and
// congratulate. Skipped: the warning "Video was skipped." only.
void settle_rewarded_video(ShowResult result, const RewardSite& site);

}  // namespace game::ads
