#pragma once
// Mixes the voices of the audio system into one stream of samples for the sound device. The
// game thread hands over what plays once a frame (set_voices); the device's thread pulls
// samples (mix). Each voice keeps its own read position between hand-overs, so playback is
// smooth, and is put back on the engine's position when the two drift apart.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace frontend {

// One voice as handed over by the game thread.
struct VoiceInput {
  uint64_t id = 0;
  std::shared_ptr<eng::SoundClip> clip;
  double position = 0;  // seconds into the clip, as the engine has it
  float volume = 1;     // 0..1, distance fade included
  float pitch = 1;      // playback speed
  bool loop = false;
};

class SoundMixer {
 public:
  // Seconds the mixer's read position may differ from the engine's before it is put back.
  static constexpr double kMaxDrift = 0.25;

  // What plays now. `time_scale` is the game's: playback runs in game time, so at 0 every
  // voice holds still and is silent. Voices missing from `voices` stop at once.
  void set_voices(const std::vector<VoiceInput>& voices, float time_scale);
  // Writes `frames` mono samples at `rate` samples per second into `out` (the sum of every
  // voice times its volume, clamped to -1..1).
  void mix(float* out, int frames, int rate);

  size_t voice_count() const;

 private:
  struct Playing {
    VoiceInput input;
    double read = 0;  // samples into the clip
    bool ended = false;
  };
  mutable std::mutex mutex_;
  std::vector<Playing> playing_;
  float time_scale_ = 1;
};

}  // namespace frontend
