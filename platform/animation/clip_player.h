#pragma once
// A player of named animation clips (the classic kind: one clip at a time, chosen by name),
// e.g. a civilian's "idle" and "run" or the dog's "walk". Each clip has a length and may loop;
// its time runs in game seconds in the animation system's frame step while the player is live,
// and a clip that does not loop stops at its end, holding its last pose. A clip with pose
// tracks moves parts of the object (a character's limbs) as it plays, easing over from the
// pose it found over `blend_seconds`; with `follow_animator` set the player plays, each frame,
// the clip named like the current state of the object's StateAnimator (when it has one).

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/ref.h"

namespace eng {

// One key of a pose track: seconds into the clip and a value (Euler degrees for a rotation,
// world units for a position).
struct PoseKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};
  bool operator==(const PoseKey&) const = default;
};

// How one part of the animated object moves: the object at `part` (a path of names below the
// player's object) takes the local rotation and position of its keys, eased linearly between
// them and held before the first and after the last. Either list may be empty.
struct PoseTrack {
  std::string part;
  std::vector<PoseKey> rotation;
  std::vector<PoseKey> position;
  bool operator==(const PoseTrack&) const = default;
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string clip_name, float seconds, bool loops, std::vector<PoseTrack> poses = {})
      : name(std::move(clip_name)), length(seconds), loop(loops), tracks(std::move(poses)) {}
  std::string name;
  float length = 1.0f;  // seconds of game time, above 0
  bool loop = false;
  std::vector<PoseTrack> tracks;  // the parts it poses (none: a clip that only keeps time)
  bool operator==(const AnimationClip&) const = default;
};

namespace clip_detail {
std::string read_keys(const Json& j, std::vector<PoseKey>& keys);
std::string read_tracks(const Json& j, std::vector<PoseTrack>& tracks);
Json write_tracks(const std::vector<PoseTrack>& tracks);
}  // namespace clip_detail

// Written in scene data as {"name": "Shame", "length": 1.2, "loop": true}; "loop" may be left
// out (false). Posing clips add "tracks": [{"part": "Hips/ArmL", "rotation": [[t, x, y, z],
// ...], "position": [[t, x, y, z], ...]}, ...], keys in time order within 0..length.
template <>
struct FieldCodec<AnimationClip> {
  static const char* kind() { return "animation clip {name, length, loop, tracks}"; }
  static Json read(const AnimationClip& c) {
    Json j{{"name", c.name}, {"length", c.length}, {"loop", c.loop}};
    if (!c.tracks.empty()) j["tracks"] = clip_detail::write_tracks(c.tracks);
    return j;
  }
  static std::string write(AnimationClip& c, const Json& j, const FieldContext*) {
    if (!j.is_object())
      return "expected {\"name\": ..., \"length\": ..., \"loop\": ...}, found " + codec_detail::excerpt(j);
    AnimationClip out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "name" && it.value().is_string()) {
        out.name = it.value().get<std::string>();
      } else if (it.key() == "length" && it.value().is_number()) {
        if (std::string err = codec_detail::read_float(it.value(), out.length); !err.empty()) return "length: " + err;
      } else if (it.key() == "loop" && it.value().is_boolean()) {
        out.loop = it.value().get<bool>();
      } else if (it.key() == "tracks") {
        auto err = clip_detail::read_tracks(it.value(), out.tracks);
        if (!err.empty()) return "clip tracks: " + err;
      } else {
        return "clip key \"" + it.key() +
               "\" is unknown or of the wrong type (name: text, length: number, loop: boolean, tracks: array)";
      }
    }
    if (out.name.empty()) return "a clip needs a non-empty \"name\"";
    if (!(out.length > 0)) return "clip \"" + out.name + "\" needs a \"length\" above 0 seconds";
    for (const PoseTrack& t : out.tracks)
      for (const auto* keys : {&t.rotation, &t.position})
        for (const PoseKey& k : *keys)
          if (k.time > out.length)
            return "clip \"" + out.name + "\": a key of \"" + t.part + "\" lies after the clip's length";
    c = std::move(out);
    return {};
  }
  static void copy(AnimationClip& to, const AnimationClip& from, const CopyMap&) { to = from; }
};

class ClipPlayer : public Behaviour {
  ENG_CLASS(ClipPlayer, Behaviour)

 public:
  // The clips this player knows ("clips"). Names must differ: a repeated name logs a warning
  // and the first is kept. A playing clip that is no longer listed stops.
  const std::vector<AnimationClip>& clips() const { return clips_; }
  void set_clips(std::vector<AnimationClip> clips);
  const AnimationClip* find_clip(std::string_view name) const;

  // The clip played each time the player becomes live ("autoplay"; "" for none).
  std::string autoplay;
  // Seconds a posing clip takes to ease in from the pose before it ("blend_seconds").
  float blend_seconds = 0.2f;
  // Play the clip named like the object's animator state ("follow_animator").
  bool follow_animator = false;

  // Plays a clip from its start; the clip already playing carries on where it is. An unknown
  // name logs a warning (once per name) and changes nothing; returns whether the clip plays.
  [[nodiscard]] bool play(std::string_view name);
  // Stops, forgetting the current clip.
  void stop();

  bool is_playing() const { return playing_; }
  bool is_playing(std::string_view name) const { return playing_ && current_ == name; }
  // The clip playing, or the one that ran to its end (holding its last pose); "" before any
  // play and after stop().
  const std::string& current_clip() const { return current_; }
  // Seconds into the current clip.
  float time() const { return time_; }

  // Moves the current clip on by `dt` seconds of game time (the animation system calls this
  // for live players): a looping clip wraps, another stops at its length.
  void advance(float dt);

  void on_enable() override;

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  void apply_pose();
  void capture_blend_start();
  struct PartPose {
    Ref<Object> part;
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0.0f};
  };
  Object* part_of_track(size_t clip_index, size_t track_index);

  std::vector<AnimationClip> clips_;
  std::vector<std::vector<Ref<Object>>> parts_;  // each clip's tracks' objects, once found
  std::vector<PartPose> blend_from_;
  float blend_time_ = 0.0f;
  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
