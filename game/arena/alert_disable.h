#pragma once
// A notice that hides itself a while after each time it is shown.

#include "platform/engine/behaviour.h"

namespace game {

class AlertDisable : public eng::Behaviour {
  ENG_CLASS(AlertDisable, eng::Behaviour)

 public:
  float timeToActiveFalse = 4.0f;  // seconds of game time the notice stays up

  void on_enable() override;
  void disableAlert();
};

}  // namespace game
