#include "platform/animation/clip_player.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(ClipPlayer, b) {
  b.property<std::vector<AnimationClip>>(
      "clips", [](const ClipPlayer& p) { return p.clips(); },
      [](ClipPlayer& p, std::vector<AnimationClip> c) { p.set_clips(std::move(c)); });
  b.field(ENG_NAME(autoplay));
  // The clip playing now ("" when none); writing a name plays it, writing "" stops.
  b.property<std::string>(
      "playing", [](const ClipPlayer& p) { return p.is_playing() ? p.current_clip() : std::string(); },
      [](ClipPlayer& p, const std::string& name) {
        if (name.empty())
          p.stop();
        else
          p.play(name);
      });
  b.method(ENG_NAME(play));
  b.method(ENG_NAME(stop));
}

void ClipPlayer::on_attached() {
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
  if (!current_.empty() && !find_clip(current_)) stop();
}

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
  if (playing_ && current_ == name) return true;
  current_ = std::string(name);
  time_ = 0.0f;
  playing_ = true;
  return true;
}

void ClipPlayer::stop() {
  playing_ = false;
  current_.clear();
  time_ = 0.0f;
}

void ClipPlayer::advance(float dt) {
  if (!playing_ || !(dt > 0)) return;
  const AnimationClip* c = find_clip(current_);
  if (!c) {
    stop();
    return;
  }
  time_ += dt;
  if (time_ < c->length) return;
  if (c->loop) {
    time_ = std::fmod(time_, c->length);
  } else {
    time_ = c->length;
    playing_ = false;
  }
}

void ClipPlayer::on_enable() {
  if (!autoplay.empty()) play(autoplay);
}

}  // namespace eng
