/*
 * Puts one of two configured wordings on a panel's message line; tell_on finds the notice on a
 * panel and leaves the choice of wording to tell.
 */
#include "ads/reward_notice.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace game {

ENG_DESCRIBE(RewardNotice, b) {
  b.field(ENG_NAME(message)).field(ENG_NAME(rewardGiven)).field(ENG_NAME(nothingGiven));
}

void RewardNotice::tell(bool rewarded) {
  if (message) message->text = rewarded ? rewardGiven : nothingGiven;
}

void RewardNotice::tell_on(const eng::Ref<eng::Object>& panel, bool rewarded) {
  // An unset panel reference is accepted and ignored.
  if (!panel) return;
  if (auto* notice = panel->get<RewardNotice>()) notice->tell(rewarded);
}

}  // namespace game
