#pragma once
// The animation library's entry points. register_animation_module() (once per process, safe to
// repeat) registers ClipPlayer and StateAnimator; install_animation() gives a launch its
// animation system, which advances the clips each frame.

namespace eng {

class Engine;

void register_animation_module();
// Makes the engine's AnimationSystem service and frame step unless it has them. Call before
// building a scene: clip players attached earlier are not advanced.
void install_animation(Engine& engine);

}  // namespace eng
