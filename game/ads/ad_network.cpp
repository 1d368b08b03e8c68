/*
 * Hands out the running launch's three advert interfaces by reference, installing the services
 * when the engine has none yet, and gives show results their names.
 */
#include "game/ads/ad_network.h"

#include "game/ads/ad_services.h"

namespace game::ads {

const char* show_result_name(ShowResult r) {
  switch (r) {
    case ShowResult::Finished:
      return "Finished";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enum, which reads as a failure.
  return "Failed";
}

namespace {

// The running launch's services, the simulated ones installed on first use.
AdServices& services() {
  eng::Engine& e = eng::engine();
  if (auto* s = e.service<AdServices>()) return *s;
  install_ads(e);
  return e.require<AdServices>();
}

}  // namespace

DisplayAdNetwork& display_network() { return *services().display; }
VideoAdService& video_ads() { return *services().video; }
CrossPromotion& cross_promotion() { return *services().cross_promotion; }

}  // namespace game::ads
