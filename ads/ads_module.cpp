#include "ads/ads_module.h"

#include "ads/ad_manager.h"
#include "ads/reward_notice.h"
#include "platform/engine/statics.h"

namespace game {

void register_ads_module() {
  eng::register_class<AdManager>();
  eng::register_class<RewardNotice>();
  eng::statics().add<eng::Ref<AdManager>>("AdManager.instanceRef", &AdManager::instanceRef, {});
  eng::statics().add<std::string>("AdManager.outputMessage", &AdManager::outputMessage, "");
}

}  // namespace game
