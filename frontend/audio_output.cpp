/*
 * Plays a SoundMixer through an SDL audio device. open starts SDL's audio, opens the device and
 * sets it running; from then on SDL calls pull on its own thread, which mixes stereo into stereo_
 * and spreads it over the device's channels. A nonzero device_ marks an open device, and without
 * one set_paused does nothing.
 */
#include "frontend/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/engine/log.h"

namespace frontend {

AudioOutput::~AudioOutput() {
  // Closing the device ends the callbacks, so it must come before stereo_ is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  // mixer_ is set only once the audio subsystem has started, so it tells whether there is one to
  // quit, even if no device opened.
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
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::pull;
  want.userdata = this;
  // The rate and channel count may differ from the request, and format_ receives the real ones.
  // The sample format may not change, which lets pull treat the stream as floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    eng::log_warning(std::string("window: no sound device (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  // The device opens paused, so the buffer can be sized here before pull first runs.
  stereo_.resize(2 * static_cast<size_t>(format_.samples));
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::set_paused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::pull(void* self, Uint8* stream, int bytes) {
  // SDL's audio thread: nothing here waits for the game thread or allocates once the first
  // pull has sized the buffer to the device's.
  auto* out = static_cast<AudioOutput*>(self);
  const int channels = std::max<int>(out->format_.channels, 1);
  // For example, 8192 bytes on two channels are 2048 floats, or 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  if (out->stereo_.size() < 2 * static_cast<size_t>(frames)) out->stereo_.resize(2 * static_cast<size_t>(frames));
  out->mixer_->mix(out->stereo_.data(), frames, out->format_.freq);
  auto* samples = reinterpret_cast<float*>(stream);
  for (int i = 0; i < frames; ++i) {
    const float left = out->stereo_[2 * static_cast<size_t>(i)], right = out->stereo_[2 * static_cast<size_t>(i) + 1];
    float* frame = samples + static_cast<ptrdiff_t>(i) * channels;
    if (channels == 1) {
      // One speaker: the two ears summed, a voice ahead as loud as on two speakers.
      frame[0] = std::clamp((left + right) * 0.70710678f, -1.0f, 1.0f);
      continue;
    }
    frame[0] = left;
    frame[1] = right;
    // Further speakers are given silence explicitly, because SDL expects the callback to fill the
    // whole buffer.
    for (int c = 2; c < channels; ++c) frame[c] = 0.0f;
  }
}

}  // namespace frontend
