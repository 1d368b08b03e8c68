#pragma once
// A civilian bystander: at start it plays "idle" and turns once to face the player; from
// 4 seconds on it talks for 5 seconds of every 10 (its audio source switched on and off by
// delayed calls), and falls silent on every frame the match is paused, lost or won.

#include "platform/engine/behaviour.h"

namespace game {

class civilianAnim : public eng::Behaviour {
  ENG_CLASS(civilianAnim, eng::Behaviour)

 public:
  void on_start() override;
  void on_frame() override;

  void AudioOn();
  void AudioOff();

 private:
  void set_talking(bool on);
};

}  // namespace game
