#pragma once
// The reward of a won match, paid when the mission-complete panel (which carries it) is shown:
// the mission bonus of the level and the time bonus of the seconds left, credited in coins;
// then the level index advances and the next level of the arena unlocks.

#include "platform/engine/behaviour.h"

namespace game {

class MissionComplete : public eng::Behaviour {
  ENG_CLASS(MissionComplete, eng::Behaviour)

 public:
  static int32_t missionCompleteBonus;
  static int32_t timeBonus;

  void on_enable() override;
};

}  // namespace game
