#pragma once
// The match controller of an arena: counts the enemies (objects tagged "Flash"), runs the
// 480-second clock, raises game over or mission complete two seconds after the condition
// first holds, and places one advert after the result. It does nothing in the tutorial.

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class GameController : public eng::Behaviour {
  ENG_CLASS(GameController, eng::Behaviour)

 public:
  static int32_t TotalEnemies;
  static float timeCount;

  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Object> MainCam;
  bool IsAdShown = false;
  bool isMissionCompleted = false;
  bool civilianReleased = false;

  void on_enable() override;
  void on_start() override;
  void on_frame() override;

  void spawned();
  void ShowGameOver();
  void ShowMissionComplete();
  void go_ad_call();
  void go_video_call();

 private:
  bool clock_ran_out_ = false;  // this match's clock has run out (the defeat is the time's)
};

}  // namespace game
