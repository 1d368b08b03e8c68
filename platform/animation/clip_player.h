#pragma once
// A player of named animation clips (the classic kind: one clip at a time, chosen by name),
// e.g. a civilian's "idle" and "run" or the dog's "walk". Each clip has a length and may loop;
// its time runs in game seconds in the animation system's frame step while the player is live,
// and a clip that does not loop stops at its end, holding its last pose.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/field_codec.h"

namespace eng {

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds of game time, above 0
  bool loop = false;
  bool operator==(const AnimationClip&) const = default;
};

// Written in scene data as {"name": "Shame", "length": 1.2, "loop": true}; "loop" may be left
// out (false).
template <>
struct FieldCodec<AnimationClip> {
  static const char* kind() { return "animation clip {name, length, loop}"; }
  static Json read(const AnimationClip& c) { return Json{{"name", c.name}, {"length", c.length}, {"loop", c.loop}}; }
  static std::string write(AnimationClip& c, const Json& j, const FieldContext*) {
    if (!j.is_object()) return "expected {\"name\": ..., \"length\": ..., \"loop\": ...}, found " + codec_detail::excerpt(j);
    AnimationClip out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "name" && it.value().is_string()) {
        out.name = it.value().get<std::string>();
      } else if (it.key() == "length" && it.value().is_number()) {
        if (std::string err = codec_detail::read_float(it.value(), out.length); !err.empty()) return "length: " + err;
      } else if (it.key() == "loop" && it.value().is_boolean()) {
        out.loop = it.value().get<bool>();
      } else {
        return "clip key \"" + it.key() +
               "\" is unknown or of the wrong type (name: text, length: number, loop: boolean)";
      }
    }
    if (out.name.empty()) return "a clip needs a non-empty \"name\"";
    if (!(out.length > 0)) return "clip \"" + out.name + "\" needs a \"length\" above 0 seconds";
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

  // Plays a clip from its start; the clip already playing carries on where it is. An unknown
  // name logs a warning (once per name) and changes nothing; returns whether the clip plays.
  bool play(std::string_view name);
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
  std::vector<AnimationClip> clips_;
  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
