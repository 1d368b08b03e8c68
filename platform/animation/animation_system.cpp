/*
 * Steps each live clip player once a frame, from a list the players enter and leave themselves.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/clip_player.h"

namespace eng {

void AnimationSystem::frame_step(float dt) {
  for (ClipPlayer* p : players_)
    if (p->live()) p->advance(dt);
}

void AnimationSystem::leave(ClipPlayer& player) {
  // The remaining players keep their order, and an unlisted player changes nothing.
  players_.erase(std::remove(players_.begin(), players_.end(), &player), players_.end());
}

}  // namespace eng
