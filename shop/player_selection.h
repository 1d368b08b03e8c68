#pragma once
// The arena selection of the menu, as far as the match needs it: the chosen arena's index
// (0 to 4) and the label of its level set, both process-wide. The screen itself is built with
// the menu.

#include <string>

#include "platform/engine/behaviour.h"

namespace game {

class PlayerSelection_Script : public eng::Behaviour {
  ENG_CLASS(PlayerSelection_Script, eng::Behaviour)

 public:
  static int32_t BIKEIndex;
  static std::string loadedLevelName;
};

}  // namespace game
