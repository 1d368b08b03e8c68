/*
 * Registers the advert subsystem's two component classes with the engine.
 */
#include "game/ads/ads_module.h"

#include "game/ads/ad_manager.h"
#include "game/ads/reward_notice.h"

namespace game {

void register_ads_module() { eng::register_classes<AdManager, RewardNotice>(); }

}  // namespace game
