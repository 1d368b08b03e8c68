#pragma once
// A sound source on an object: plays its clip (once or looping) and any number of one-shot
// clips over it, at a volume and pitch, from the object's position. Playback runs in game
// time × pitch in the audio system's frame step. A source starts its clip by itself whenever
// it becomes live (enabled, object active) with a clip set and play_on_enable on - the bomb's
// beep and the civilians' talk rely on this - and stops whenever it stops being live.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"

namespace eng {

class SoundSource : public Behaviour {
  ENG_CLASS(SoundSource, Behaviour)

 public:
  // One clip being played: the source's own clip or a one-shot.
  struct Playback {
    std::shared_ptr<SoundClip> clip;
    double position = 0;  // seconds into the clip
    float volume = 1;     // the one-shot's own volume (1 for the source's clip)
    uint64_t id = 0;      // a new number for every playback started
  };

  // Whether the source speaks (mission voices, bystanders' talk): the mix's voice level
  // applies to it instead of the effects level.
  bool speech = false;

  // The clip ("clip"). Changing it stops the clip playing (not the one-shots).
  std::shared_ptr<SoundClip> clip() const { return clip_; }
  void set_clip(std::shared_ptr<SoundClip> clip);

  // 0..1 ("volume"); a value outside logs a warning and is clamped.
  float volume() const { return volume_; }
  void set_volume(float volume);
  // Playback speed ("pitch", 1 = normal, 2 = twice as fast and an octave up); 0 holds the
  // sound still. A negative value logs a warning and becomes 0.
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);
  // World units beyond which the source is not heard ("max_distance", above 0; default 500).
  float max_distance() const { return max_distance_; }
  void set_max_distance(float distance);

  bool loop = false;           // the clip starts over at its end ("loop")
  bool play_on_enable = true;  // the clip starts when the source becomes live ("play_on_enable")

  // Starts the clip from its beginning (again, if it was playing). Needs a clip and a live
  // source: otherwise a warning, and nothing plays.
  void play();
  // Plays `clip` once over whatever else plays, at `volume` (0..1) times the source's volume;
  // the source's own clip is not changed. Needs a live source and a clip, as play().
  void play_once(std::shared_ptr<SoundClip> clip, float volume = 1.0f);
  // Stops the clip and every one-shot.
  void stop();

  // True while the clip or any one-shot is playing.
  bool is_playing() const { return main_.clip || !one_shots_.empty(); }
  // Seconds into the clip (0 when it is not playing).
  double time() const { return main_.clip ? main_.position : 0.0; }
  const Playback* clip_playback() const { return main_.clip ? &main_ : nullptr; }
  const std::vector<Playback>& one_shots() const { return one_shots_; }

  // Moves every playback on by `dt` seconds of game time × pitch; the audio system calls this
  // for live sources. The clip ends at its length unless it loops; one-shots end at theirs.
  void advance(float dt);

  // A source made by play_clip_at: its object is removed once nothing plays.
  bool removes_object_when_done() const { return remove_when_done_; }
  void set_removes_object_when_done(bool on) { remove_when_done_ = on; }

  void on_enable() override;
  void on_disable() override;

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  bool can_play(const std::shared_ptr<SoundClip>& clip, const char* what) const;
  uint64_t next_id();
  std::shared_ptr<SoundClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float max_distance_ = 500.0f;
  Playback main_;
  std::vector<Playback> one_shots_;
  bool remove_when_done_ = false;
};

}  // namespace eng
