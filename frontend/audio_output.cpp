/*
 * Opens an SDL output device whose audio thread calls pull(), which asks the mixer for mono
 * samples and copies each one to every channel. That thread uses the mixer pointer, the obtained
 * format and the scratch buffer, so open() sets all three before it starts the stream.
 */
#include "frontend/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace frontend {

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  // mixer_ is set once the subsystem has started, so it marks that a quit is owed even if no
  // device opened.
  if (mixer_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(SoundMixer& mixer) {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eng::log_warning(std::string("window: no sound (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  mixer_ = &mixer;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioOutput::pull;
  want.userdata = this;
  // The device may change the rate and channel count but not the sample format, because pull()
  // writes floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    eng::log_warning(std::string("window: no sound device (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  mono_.resize(format_.samples);
  // SDL opens devices paused, so this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::set_paused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::pull(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  const int channels = std::max<int>(out->format_.channels, 1);
  // For example, 8192 bytes in stereo are 8192 / 4 / 2 = 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  if (out->mono_.size() < static_cast<size_t>(frames)) out->mono_.resize(static_cast<size_t>(frames));
  out->mixer_->mix(out->mono_.data(), frames, out->format_.freq);
  auto* samples = reinterpret_cast<float*>(stream);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = out->mono_[static_cast<size_t>(i)];
}

}  // namespace frontend
