/*
 * Starts a rewarded video and, separately, settles its outcome. Starting returns at once with
 * whether a video was shown; the result comes later through the callback in the options.
 */
#include "ads/rewarded_video.h"

#include "ads/reward_notice.h"
#include "platform/engine/log.h"

namespace game::ads {

bool show_rewarded_video(const std::string& placement, ShowOptions options, bool announce) {
  if (!video_ads().is_ready()) return false;
  if (announce) eng::log_info("Showing rewarded video advert");
  video_ads().show(placement, std::move(options));
  return true;
}

void settle_rewarded_video(ShowResult result, const RewardSite& site) {
  bool paid = false;
  switch (result) {
    case ShowResult::Finished:
      // A missing pay function, or one that returns false, leaves paid false, so even a finished
      // video can get the nothingGiven wording.
      paid = site.pay && site.pay();
      break;
    case ShowResult::Failed:
      eng::log_warning("Video failed to show.");
      break;
    case ShowResult::Skipped:
      eng::log_warning("Video was skipped.");
      return;
  }
  if (site.close_dialogs) site.close_dialogs();
  RewardNotice::tell_on(site.notice, paid);
  if (site.congratulate) site.congratulate();
}

}  // namespace game::ads
