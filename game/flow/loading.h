#pragma once
// The loading panel: the first time it is shown in a scene it waits one second of game time,
// then sends a first-time player to the tutorial and everyone else, from the menu scene, to
// the scene of the arena chosen in the menu, followed by a plain video advert. A panel shown
// again in the same scene does not run again, except after it found nothing to load: then it
// has sent the player back to the main menu and runs afresh when next shown.

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace game {

class Loading : public eng::Behaviour {
  ENG_CLASS(Loading, eng::Behaviour)

 public:
  // Seconds of game time between the panel being shown and the scene change.
  static constexpr float kWaitSeconds = 1.0f;

  // The panel shown instead when there is no scene to load (the main menu); set on the scene
  // object. Without it the menu scene is loaded afresh.
  eng::Ref<eng::Object> gos_Menu;

  void on_enable() override;
  void on_start() override;

 private:
  eng::Routine load_routine();
  // Nothing to load for the choice made: back to the main menu, with the panel ready to run
  // again.
  void return_to_menu();
  bool rearm_ = false;
};

}  // namespace game
