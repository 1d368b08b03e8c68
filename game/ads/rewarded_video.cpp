/*
 * Starts a rewarded video and later applies its result to a screen through the callbacks in
 * RewardSite, where an empty callback is skipped.
 */
#include "game/ads/rewarded_video.h"

#include "game/ads/reward_notice.h"
#include "platform/engine/log.h"

namespace game::ads {

bool show_rewarded_video(const std::string& placement, ShowOptions options, bool announce) {
  // On false the options are dropped, so their callback never runs.
  if (!video_ads().is_ready()) return false;
  if (announce) eng::log_info("Showing rewarded video advert");
  video_ads().show(placement, std::move(options));
  return true;
}

void settle_rewarded_video(ShowResult result, const RewardSite& site) {
  RewardNotice::Outcome outcome = RewardNotice::Outcome::NotShown;
  switch (result) {
    case ShowResult::Finished:
      // A site without `pay` counts as a reward that added nothing.
      outcome = site.pay && site.pay() ? RewardNotice::Outcome::Rewarded : RewardNotice::Outcome::NothingAdded;
      break;
    case ShowResult::Failed:
      eng::log_warning("Video failed to show.");
      break;
    case ShowResult::Skipped:
      eng::log_warning("Video was skipped.");
      // Returns instead of breaking, so a skip leaves the dialogs open.
      return;
  }
  if (site.close_dialogs) site.close_dialogs();
  RewardNotice::tell_on(site.notice, outcome);
  if (site.congratulate) site.congratulate();
}

}  // namespace game::ads
