/*
 * Registers the advert component classes with the engine in one call.
 */
#include "ads/ads_module.h"

#include "ads/ad_manager.h"
#include "ads/reward_notice.h"

namespace game {

void register_ads_module() { eng::register_classes<AdManager, RewardNotice>(); }

}  // namespace game
