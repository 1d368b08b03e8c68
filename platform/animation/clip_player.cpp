/*
 * Reads and writes pose tracks as JSON and plays clips on the parts of an object. An attached
 * ClipPlayer joins the AnimationSystem; advance() then follows the animator's state if asked to,
 * moves time_ on and ends in apply_pose(), which samples the tracks and writes local transforms.
 * play() only selects a clip and records the starting pose through capture_blend_start(), so
 * nothing moves before the next advance(). A clip's index in clips_ also selects its cached parts
 * in parts_, so both lists must stay the same size.
 */
#include "platform/animation/clip_player.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

namespace clip_detail {

// Returns an error text, empty on success. A failure can leave keys partly filled, so the caller
// must discard them; the clip codec does so by reading into a temporary clip.
std::string read_keys(const Json& j, std::vector<PoseKey>& keys) {
  if (!j.is_array()) return "keys must be an array of [time, x, y, z], found " + j.dump();
  keys.clear();
  for (const Json& k : j) {
    if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number() ||
        !k[3].is_number())
      return "a key is [time, x, y, z], found " + k.dump();
    PoseKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
    // Written as a negation so that NaN is refused too.
    if (!(key.time >= 0.0f)) return "a key's time must be 0 or more, found " + k.dump();
    // Equal times are allowed and make a jump: with two keys at 0.5, sample() gives the first at
    // 0.5 and starts from the second just after it.
    if (!keys.empty() && key.time < keys.back().time) return "keys must be in time order, found " + k.dump();
    keys.push_back(key);
  }
  return {};
}

std::string read_tracks(const Json& j, std::vector<PoseTrack>& tracks) {
  if (!j.is_array()) return "expected an array of {part, rotation, position}, found " + j.dump();
  tracks.clear();
  for (const Json& t : j) {
    if (!t.is_object()) return "a track is {\"part\": ..., \"rotation\": ..., \"position\": ...}, found " + t.dump();
    PoseTrack track;
    for (auto it = t.begin(); it != t.end(); ++it) {
      std::string err;
      if (it.key() == "part" && it.value().is_string())
        track.part = it.value().get<std::string>();
      else if (it.key() == "rotation")
        err = read_keys(it.value(), track.rotation);
      else if (it.key() == "position")
        err = read_keys(it.value(), track.position);
      else
        err = "track key \"" + it.key() + "\" is unknown or of the wrong type (part: text, rotation, position)";
      if (!err.empty()) return err;
    }
    // Checked after the loop because the keys may come in any order. A track with neither list is
    // accepted and moves nothing.
    if (track.part.empty()) return "a track needs a \"part\"";
    tracks.push_back(std::move(track));
  }
  return {};
}

Json write_tracks(const std::vector<PoseTrack>& tracks) {
  auto keys = [](const std::vector<PoseKey>& ks) {
    Json out = Json::array();
    for (const PoseKey& k : ks) out.push_back(Json::array({k.time, k.value.x, k.value.y, k.value.z}));
    return out;
  };
  Json out = Json::array();
  for (const PoseTrack& t : tracks) {
    Json j{{"part", t.part}};
    // An empty list is left out; read_tracks() gives the same empty list for a missing key.
    if (!t.rotation.empty()) j["rotation"] = keys(t.rotation);
    if (!t.position.empty()) j["position"] = keys(t.position);
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace clip_detail

namespace {

// The value of a key list at time `t`: linear between keys, held outside them.
glm::vec3 sample(const std::vector<PoseKey>& keys, float t) {
  // Needs at least one key; apply_pose() skips empty lists before calling.
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // With keys at 1 and 3 seconds, t = 1.5 gives 0.5 / 2 = 0.25, a quarter of the way to the
      // later key.
      const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return glm::mix(keys[i - 1].value, keys[i].value, f);
    }
  return keys.back().value;
}

// Keys are mixed as degrees before this conversion, so going from 0 to 350 passes through 175
// instead of taking the short way back.
glm::quat euler_rotation(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

ENG_DESCRIBE(ClipPlayer, b) {
  // A property, not a plain field, so that writes go through set_clips() and parts_ is reset with
  // the list.
  b.property<std::vector<AnimationClip>>(
      "clips", [](const ClipPlayer& p) { return p.clips(); },
      [](ClipPlayer& p, std::vector<AnimationClip> c) { p.set_clips(std::move(c)); });
  b.field(ENG_NAME(autoplay));
  b.field(ENG_NAME(blend_seconds)).field(ENG_NAME(follow_animator));
  // The clip playing now ("" when none); writing a name plays it, writing "" stops.
  b.property<std::string>(
      "playing", [](const ClipPlayer& p) { return p.is_playing() ? p.current_clip() : std::string(); },
      [](ClipPlayer& p, const std::string& name) {
        if (name.empty())
          p.stop();
        else
          static_cast<void>(p.play(name));  // an unknown clip is logged by play()
      });
  b.method(ENG_NAME(play));
  b.method(ENG_NAME(stop));
}

void ClipPlayer::on_attached() {
  // Templates stay out of the system's list; on_detached() makes the same test so that joins and
  // leaves match.
  if (object().is_template()) return;
  if (auto* s = engine().service<AnimationSystem>()) s->join(*this);
}

void ClipPlayer::on_detached() {
  if (object().is_template()) return;
  if (auto* s = engine().service<AnimationSystem>()) s->leave(*this);
}

void ClipPlayer::set_clips(std::vector<AnimationClip> clips) {
  std::vector<AnimationClip> kept;
  for (AnimationClip& c : clips) {
    bool repeated = false;
    for (const AnimationClip& k : kept) repeated = repeated || k.name == c.name;
    if (repeated) {
      log_warning("clip player on \"" + object().name() + "\": clip \"" + c.name +
                  "\" is listed twice; keeping the first");
      continue;
    }
    kept.push_back(std::move(c));
  }
  clips_ = std::move(kept);
  // Indexes and part paths may have changed, so all cached parts are forgotten and found again
  // when needed.
  parts_.assign(clips_.size(), {});
  // A current clip whose name is still listed keeps its time_, even if its length changed;
  // advance() then wraps or ends it.
  if (!current_.empty() && !find_clip(current_)) stop();
}

// The pointer leads into clips_, so it is valid only until the next set_clips(); callers subtract
// clips_.data() from it to get the index.
const AnimationClip* ClipPlayer::find_clip(std::string_view name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool ClipPlayer::play(std::string_view name) {
  if (!find_clip(name)) {
    if (warned_.insert(std::string(name)).second)
      log_warning("clip player on \"" + object().name() + "\" has no clip named \"" + std::string(name) + "\"");
    return false;
  }
  // A clip that ran to its end has playing_ false, so playing it again starts it from 0.
  if (playing_ && current_ == name) return true;
  current_ = std::string(name);
  time_ = 0.0f;
  playing_ = true;
  // Must follow the change of current_, which it uses to find the new clip's parts.
  capture_blend_start();
  return true;
}

// Writes no transforms, so the parts stay as last posed.
void ClipPlayer::stop() {
  playing_ = false;
  current_.clear();
  time_ = 0.0f;
}

void ClipPlayer::advance(float dt) {
  if (follow_animator)
    if (auto* animator = object().get<StateAnimator>()) {
      const std::string state = animator->current_state();
      // A finished clip keeps its name in current_, so it holds its end instead of restarting each
      // frame. A state without a clip leaves the current one alone, and testing first avoids the
      // warning in play().
      if (state != current_ && find_clip(state)) static_cast<void>(play(state));  // a clip found plays
    }
  if (!playing_ || !(dt > 0)) return;
  const AnimationClip* c = find_clip(current_);
  if (!c) {
    stop();
    return;
  }
  time_ += dt;
  blend_time_ += dt;
  if (time_ >= c->length) {
    if (c->loop) {
      // Keeps the overshoot so loops do not drift: length 1.2 at time 1.4 continues from 0.2.
      time_ = std::fmod(time_, c->length);
    } else {
      // Set to exactly the length so that the apply_pose() below still writes the end pose before
      // later calls return early.
      time_ = c->length;
      playing_ = false;
    }
  }
  apply_pose();
}

Object* ClipPlayer::part_of_track(size_t clip_index, size_t track_index) {
  auto& found = parts_[clip_index];
  if (found.size() != clips_[clip_index].tracks.size()) found.assign(clips_[clip_index].tracks.size(), {});
  Ref<Object>& ref = found[track_index];
  // A part not found is searched for again on the next call, so one added later is picked up.
  if (!ref) ref.reset(object().descendant(clips_[clip_index].tracks[track_index].part));
  return ref.get();
}

// Records where the new clip's parts stand now, whatever put them there. Parts that the new clip
// does not pose are left as they are.
void ClipPlayer::capture_blend_start() {
  blend_from_.clear();
  blend_time_ = 0.0f;
  const AnimationClip* c = find_clip(current_);
  if (!c) return;
  const size_t ci = static_cast<size_t>(c - clips_.data());
  for (size_t t = 0; t < c->tracks.size(); ++t)
    if (Object* part = part_of_track(ci, t))
      blend_from_.push_back(
          {Ref<Object>(part), part->transform().local_rotation(), part->transform().local_position()});
}

void ClipPlayer::apply_pose() {
  const AnimationClip* c = find_clip(current_);
  if (!c || c->tracks.empty()) return;
  const size_t ci = static_cast<size_t>(c - clips_.data());
  // With blend_seconds 0.2 and 0.05 seconds gone, the weight is 0.25. Zero or less means no
  // easing, which also avoids dividing by zero.
  const float blend = blend_seconds > 0.0f ? std::min(1.0f, blend_time_ / blend_seconds) : 1.0f;
  for (size_t t = 0; t < c->tracks.size(); ++t) {
    Object* part = part_of_track(ci, t);
    if (!part) continue;
    const PoseTrack& track = c->tracks[t];
    const PartPose* from = nullptr;
    // A part that was not found when the clip began has no start pose and takes the clip's values
    // directly.
    if (blend < 1.0f)
      for (const PartPose& p : blend_from_)
        if (p.part.get() == part) from = &p;
    Transform& tr = part->transform();
    if (!track.rotation.empty()) {
      glm::quat r = euler_rotation(sample(track.rotation, time_));
      if (from) r = glm::slerp(from->rotation, r, blend);
      tr.set_local_rotation(r);
    }
    if (!track.position.empty()) {
      glm::vec3 p = sample(track.position, time_);
      if (from) p = glm::mix(from->position, p, blend);
      tr.set_local_position(p);
    }
  }
}

void ClipPlayer::on_enable() {
  // Being enabled again in the middle of this clip does not rewind it, because play() leaves a
  // running clip alone.
  if (!autoplay.empty()) static_cast<void>(play(autoplay));  // an unknown clip is logged by play()
}

}  // namespace eng
