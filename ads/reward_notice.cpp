#include "ads/reward_notice.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace game {

ENG_DESCRIBE(RewardNotice, b) {
  b.field("message", &RewardNotice::message)
      .field("rewardGiven", &RewardNotice::rewardGiven)
      .field("nothingGiven", &RewardNotice::nothingGiven);
}

void RewardNotice::tell(bool rewarded) {
  if (message) message->text = rewarded ? rewardGiven : nothingGiven;
}

void RewardNotice::tell_on(const eng::Ref<eng::Object>& panel, bool rewarded) {
  if (!panel) return;
  if (auto* notice = panel->get<RewardNotice>()) notice->tell(rewarded);
}

}  // namespace game
