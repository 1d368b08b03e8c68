#pragma once
// The sound device: a stereo SDL audio stream fed by a SoundMixer on SDL's audio thread. Without a
// device the game plays silently after one warning line.

#include <vector>

#include <SDL2/SDL_audio.h>

#include "frontend/sound_mixer.h"

namespace frontend {

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts pulling samples from `mixer` (which must outlive
  // this object). False, after one warning line, when no device can be opened.
  [[nodiscard]] bool open(SoundMixer& mixer);
  bool is_open() const { return device_ != 0; }
  // Holds the stream still (the application is in the background) or lets it run.
  void set_paused(bool paused);

 private:
  static void pull(void* self, Uint8* stream, int bytes);
  SoundMixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::vector<float> stereo_;  // the mixer's left and right, interleaved
};

}  // namespace frontend
