#pragma once
// The rewarded-video pattern every screen follows: show options whose result goes to a
// handler of the screen's behaviour, through a checked reference (a result arriving after
// the screen is gone does nothing), and the one placement rewarded videos use.

#include "ads/ad_network.h"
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

}  // namespace game::ads
