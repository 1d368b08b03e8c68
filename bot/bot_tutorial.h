#pragma once
// The autoplay bot in the tutorial scene: it reads the instruction line and answers with the
// control the line names, once that control's icon is on screen - the stick ("joystick"), a
// swipe over the look pad ("pan"), and the FIRE, weapon-switch (two-sided arrows), JUMP, ZOOM
// and CROUCH icons - then presses the end panel's OK. A line that stays the same for a while
// after its control was worked is answered again.

#include <string>

#include "bot/bot_fingers.h"
#include "platform/engine/engine.h"

namespace app {

class TutorialPlayer {
 public:
  void reset();
  // One frame's decision; the tap finger is free and the screen has settled.
  void step(eng::Engine& engine, BotFingers& fingers, float dt);

  // The control an instruction line asks for (what the bot presses), or "" for none.
  static std::string control_for(const std::string& line);

 private:
  std::string line_;           // the instruction line last read
  float since_answer_ = 1e9f;  // seconds since the line was last answered
  int hold_frames_ = 0;        // frames a held finger (stick, pad, crouch) stays down
  FingerJob held_ = FingerJob::Tap;
};

}  // namespace app
