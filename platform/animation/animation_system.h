#pragma once
// The animation system of one launch: it lists the clip players of the running scene and, in
// the engine's system frame step, moves every live one on by the frame's game time (so clips
// stand still at time scale 0). install_animation() makes it.

#include <vector>

#include "platform/engine/engine.h"

namespace eng {

class ClipPlayer;

class AnimationSystem : public System {
 public:
  void frame_step(float dt) override;

  // Every clip player of the running scene (templates excluded), in creation order.
  const std::vector<ClipPlayer*>& players() const { return players_; }

  // Called by the players themselves when attached and detached.
  void join(ClipPlayer& player) { players_.push_back(&player); }
  void leave(ClipPlayer& player);

 private:
  std::vector<ClipPlayer*> players_;
};

}  // namespace eng
