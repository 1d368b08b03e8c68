#pragma once
// The arena screen of the menu, as far as the match needs it: the process-wide choice to open
// the menu on the arena selection instead of the main menu. The screen itself is built with
// the menu.

#include "platform/engine/behaviour.h"

namespace game {

class SliderController : public eng::Behaviour {
  ENG_CLASS(SliderController, eng::Behaviour)

 public:
  // Open the menu scene on the arena selection (false at launch, never saved).
  static bool dogSelection;
};

}  // namespace game
