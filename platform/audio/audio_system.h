#pragma once
// The audio system of one launch: it lists the sound sources of the running scene, moves their
// playback on in the engine's system frame step (game time, so sounds hold still at time
// scale 0), removes the objects of finished one-shots made by play_clip_at, and tells the
// front end what is playing. It also keeps the player's loudness for everything (master) and
// for each group, which the front end's mixer applies. install_audio() makes it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_group.h"
#include "platform/engine/engine.h"

namespace eng {

class SoundSource;

// One clip being heard, as the front end mixes it.
struct Voice {
  uint64_t id = 0;  // the same for as long as this playback lasts; new when a clip (re)starts
  const SoundSource* source = nullptr;
  std::shared_ptr<SoundClip> clip;
  double position = 0;  // seconds into the clip
  float volume = 1;     // 0..1, the source's volume times the one-shot's
  float pitch = 1;
  bool loop = false;
  glm::vec3 world_position{0.0f};
  float max_distance = 500;                // world units
  SoundGroup group = SoundGroup::effects;  // voice for a spoken line
};

// The player's volume levels, each 0..1: a sound is heard at master times its group's level
// (voice for a spoken line, effects for the rest).
struct MixLevels {
  float master = 1, effects = 1, voice = 1;
  float of(SoundGroup group) const { return master * (group == SoundGroup::voice ? voice : effects); }
  bool operator==(const MixLevels&) const = default;
};

class AudioSystem : public System {
 public:
  void frame_step(float dt) override;

  // Every clip playing on a live source, sources in creation order.
  std::vector<Voice> voices() const;
  // Every sound source of the running scene (templates excluded), in creation order.
  const std::vector<SoundSource*>& sources() const { return sources_; }

  // Called by the sources themselves.
  void join(SoundSource& source) { sources_.push_back(&source); }
  void leave(SoundSource& source);
  uint64_t next_playback_id() { return ++last_id_; }

  // The player's loudness, 0..1 (values outside are clamped; default 1): of everything, and of
  // one group. What is heard is a voice's own volume times both.
  float master_volume() const { return levels_.master; }
  void set_master_volume(float volume);
  float group_volume(SoundGroup group) const { return group == SoundGroup::voice ? levels_.voice : levels_.effects; }
  void set_group_volume(SoundGroup group, float volume);
  // All three at once (each clamped the same way).
  const MixLevels& mix_levels() const { return levels_; }
  void set_mix_levels(const MixLevels& levels);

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
