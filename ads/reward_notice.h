#pragma once
// The words of the panel a screen shows after a rewarded video. That panel comes up both when
// the video finished and paid, and when the video failed to show and paid nothing, so it
// carries one line for each case, and the screen says which case it is showing.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class RewardNotice : public eng::Component {
  ENG_CLASS(RewardNotice, eng::Component)

 public:
  // Set on the scene object: the panel's message line and its two wordings.
  eng::Ref<eng::TextWidget> message;
  std::string rewardGiven;
  std::string nothingGiven;

  // Writes the wording for the case on the message line.
  void tell(bool rewarded);

  // The same for the notice on `panel`; a panel without one keeps its words.
  static void tell_on(const eng::Ref<eng::Object>& panel, bool rewarded);
};

}  // namespace game
