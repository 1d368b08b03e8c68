#pragma once
// Mixes the voices of the audio system into a stereo stream for the sound device. The game
// thread hands over what plays once a frame (set_voices); the device's thread pulls samples
// (mix). Each voice keeps its own read position between hand-overs, so playback is smooth, and
// is put back on the engine's position when the two drift apart.
//
// The device's thread never waits for the game: there is no lock between the two. A hand-over
// is a block the game thread fills and then posts in a one-place mailbox (an atomic pointer
// exchange); the device's thread takes the newest block at the start of a pull and returns the
// block it mixed before on a list the game thread empties (and frees) at its next hand-over.
// Blocks are made, filled and freed only on the game thread, so the device's thread neither
// allocates nor drops the last hold on a clip. The loudness of each group is an atomic number.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_group.h"

namespace frontend {

// One voice as handed over by the game thread.
struct VoiceInput {
  uint64_t id = 0;
  std::shared_ptr<eng::SoundClip> clip;
  double position = 0;  // seconds into the clip, as the engine has it
  float volume = 1;     // 0..1, distance fade included
  float pitch = 1;      // playback speed
  bool loop = false;
  float pan = 0;  // -1 fully left .. +1 fully right, mixed by the equal-power law
  eng::SoundGroup group = eng::SoundGroup::effects;
};

class SoundMixer {
 public:
  // Seconds the mixer's read position may differ from the engine's before it is put back.
  static constexpr double kMaxDrift = 0.25;

  SoundMixer() = default;
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Game thread. What plays now. `time_scale` is the game's: playback runs in game time, so at
  // 0 every voice holds still and is silent. Voices missing from `voices` stop at once.
  void set_voices(const std::vector<VoiceInput>& voices, float time_scale);
  // Any thread. The player's loudness (0..1, clamped) of everything and of one group; heard
  // from the next pull on.
  void set_master_gain(float gain);
  void set_group_gain(eng::SoundGroup group, float gain);
  float master_gain() const { return master_.load(std::memory_order_relaxed); }
  float group_gain(eng::SoundGroup group) const {
    return groups_[static_cast<size_t>(group)].load(std::memory_order_relaxed);
  }

  // Device thread. Writes `frames` stereo frames (left, right interleaved: 2 × `frames`
  // samples) at `rate` frames per second into `out`: the sum of every voice times its volume,
  // its group's and the master gain, placed by its pan, each channel clamped to -1..1.
  void mix(float* out, int frames, int rate);

  // Game thread. The voices of the last hand-over that have samples to play.
  size_t voice_count() const { return handed_over_; }

 private:
  struct Playing {
    VoiceInput input;
    double read = 0;  // samples into the clip
    bool ended = false;
  };
  // One hand-over. `playing` has room for every voice before it is posted, so the device's
  // thread fills it without allocating.
  struct Handover {
    std::vector<VoiceInput> voices;
    float time_scale = 1;
    std::vector<Playing> playing;
    Handover* next_retired = nullptr;
  };
  static_assert(std::atomic<Handover*>::is_always_lock_free && std::atomic<float>::is_always_lock_free,
                "the sound device's thread must never wait on the game thread");

  // Device thread: takes over `next`, carrying each voice's read position on from `current_`.
  void adopt(Handover& next);
  // Game thread: frees the blocks the device's thread has finished with.
  void free_retired();

  std::atomic<Handover*> mailbox_{nullptr};  // posted, not yet taken
  std::atomic<Handover*> retired_{nullptr};  // taken over and done with, newest first
  Handover* current_ = nullptr;              // the device thread's own
  std::atomic<float> master_{1.0f};
  std::array<std::atomic<float>, eng::kSoundGroupCount> groups_{1.0f, 1.0f};
  size_t handed_over_ = 0;
};

}  // namespace frontend
