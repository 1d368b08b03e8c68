/*
 * Registers the ClipPlayer and StateAnimator classes, and gives an engine the system that advances
 * clip players.
 */
#include "platform/animation/animation_module.h"

#include <memory>

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"

namespace eng {

void register_animation_module() { register_classes<ClipPlayer, StateAnimator>(); }

void install_animation(Engine& engine) { engine.install_system<AnimationSystem>(); }

}  // namespace eng
