#pragma once
// The words of the panel a screen shows after a rewarded video. That panel comes up when the
// video finished and paid, when it finished but its reward added nothing (the weapon in hand
// already full, the arena already unlocked), and when it failed to show, so it carries a line
// for each case, and the screen says which case it is showing.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class RewardNotice : public eng::Component {
  ENG_CLASS(RewardNotice, eng::Component)

 public:
  enum class Outcome { Rewarded, NothingAdded, NotShown };

  // Set on the scene object: the panel's message line and its wordings. `nothingAdded` is for
  // a finished video whose reward added nothing; empty, `nothingGiven` says that too.
  eng::Ref<eng::TextWidget> message;
  std::string rewardGiven;
  std::string nothingGiven;
  std::string nothingAdded;

  // Writes the wording for the case on the message line.
  void tell(Outcome outcome);
  const std::string& wording(Outcome outcome) const;

  // The same for the notice on `panel`; a panel without one keeps its words.
  static void tell_on(const eng::Ref<eng::Object>& panel, Outcome outcome);
};

}  // namespace game
