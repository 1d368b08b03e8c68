/*
 * Chooses the line for a video's outcome and writes it to the panel's text widget; a missing
 * panel, notice or widget is skipped quietly.
 */
#include "game/ads/reward_notice.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace game {

ENG_DESCRIBE(RewardNotice, b) {
  b.field(ENG_NAME(message)).field(ENG_NAME(rewardGiven)).field(ENG_NAME(nothingGiven)).field(ENG_NAME(nothingAdded));
}

// Returns a reference to one of this component's own strings, so copy it if it must outlive the
// component.
const std::string& RewardNotice::wording(Outcome outcome) const {
  switch (outcome) {
    case Outcome::Rewarded:
      return rewardGiven;
    case Outcome::NothingAdded:
      if (!nothingAdded.empty()) return nothingAdded;
      break;
    case Outcome::NotShown:
      break;
  }
  return nothingGiven;
}

void RewardNotice::tell(Outcome outcome) {
  if (message) message->text = wording(outcome);
}

void RewardNotice::tell_on(const eng::Ref<eng::Object>& panel, Outcome outcome) {
  if (!panel) return;
  if (auto* notice = panel->get<RewardNotice>()) notice->tell(outcome);
}

}  // namespace game
