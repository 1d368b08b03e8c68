#pragma once
// The audio system of one launch: it lists the sound sources of the running scene, moves their
// playback on in the engine's system frame step (game time, so sounds hold still at time
// scale 0), removes the objects of finished one-shots made by play_clip_at, and tells the
// front end what is playing. install_audio() makes it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/engine.h"

namespace eng {

class SoundSource;

// One clip being heard, as the front end mixes it.
struct Voice {
  uint64_t id = 0;  // the same for as long as this playback lasts; new when a clip (re)starts
  const SoundSource* source = nullptr;
  std::shared_ptr<SoundClip> clip;
  double position = 0;  // seconds into the clip
  float volume = 1;     // 0..1, the source's volume times the one-shot's, times the mix levels
  float pitch = 1;
  bool loop = false;
  glm::vec3 world_position{0.0f};
  float max_distance = 500;  // world units
};

// The player's volume levels, each 0..1: every sound is heard at master times effects, a
// speaking source's (SoundSource::speech) at master times voice.
struct MixLevels {
  float master = 1, effects = 1, voice = 1;
  // The level a source's sounds are heard at.
  float of(bool speech) const { return master * (speech ? voice : effects); }
  bool operator==(const MixLevels&) const = default;
};

class AudioSystem : public System {
 public:
  // Levels outside 0..1 are clamped (not finite: 1). Heard from the next voices() on.
  void set_mix_levels(const MixLevels& levels);
  const MixLevels& mix_levels() const { return levels_; }

  void frame_step(float dt) override;

  // Every clip playing on a live source, sources in creation order.
  std::vector<Voice> voices() const;
  // Every sound source of the running scene (templates excluded), in creation order.
  const std::vector<SoundSource*>& sources() const { return sources_; }

  // Called by the sources themselves.
  void join(SoundSource& source) { sources_.push_back(&source); }
  void leave(SoundSource& source);
  uint64_t next_playback_id() { return ++last_id_; }

 private:
  std::vector<SoundSource*> sources_;
  uint64_t last_id_ = 0;
  MixLevels levels_;
};

// Plays `clip` once at a world point: makes an object "One-shot sound" there with a source
// (volume 0..1, heard up to `max_distance` world units) that removes its object when the clip
// has ended. Returns that source, or nullptr (with a warning) without a clip or an audio
// system.
SoundSource* play_clip_at(std::shared_ptr<SoundClip> clip, glm::vec3 point, float volume = 1.0f,
                          float max_distance = 500.0f);

}  // namespace eng
