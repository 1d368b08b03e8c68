#pragma once
// The audio library's entry points. register_audio_module() (once per process, safe to repeat)
// registers SoundSource and the "clip" asset kind; install_audio() gives a launch its audio
// system, which moves playback on each frame and lists what plays for the front end, and its
// captions service (captions.h).

namespace eng {

class Engine;

void register_audio_module();
// Makes the engine's AudioSystem service and frame step, and its Captions, unless it has them. Call before
// building a scene: sources attached earlier are not advanced.
void install_audio(Engine& engine);

}  // namespace eng
