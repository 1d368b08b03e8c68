/*
 * Keeps what one source plays: a main clip that can loop, and one-shots laid over it, each with
 * its own position and id. The source lists itself with the audio system when attached, and that
 * system's frame step calls advance() to move the positions on. No samples are mixed here;
 * positions and volumes are only reported.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(SoundSource, b) {
  b.property<std::shared_ptr<SoundClip>>(
      "clip", [](const SoundSource& s) { return s.clip(); },
      [](SoundSource& s, std::shared_ptr<SoundClip> c) { s.set_clip(std::move(c)); });
  b.property<float>(
      "volume", [](const SoundSource& s) { return s.volume(); }, [](SoundSource& s, float v) { s.set_volume(v); });
  b.property<float>(
      "pitch", [](const SoundSource& s) { return s.pitch(); }, [](SoundSource& s, float v) { s.set_pitch(v); });
  b.field(ENG_NAME(loop));
  b.field(ENG_NAME(speech));
  b.field(ENG_NAME(play_on_enable));
  b.property<float>(
      "max_distance", [](const SoundSource& s) { return s.max_distance(); },
      [](SoundSource& s, float v) { s.set_max_distance(v); });
  // Whether anything plays; writing true plays the clip, false stops everything.
  b.property<bool>(
      "playing", [](const SoundSource& s) { return s.is_playing(); },
      [](SoundSource& s, bool on) {
        // Writing true while something already plays does not restart it.
        if (on && !s.is_playing())
          s.play();
        else if (!on)
          s.stop();
      });
  b.method(ENG_NAME(play));
  b.method(ENG_NAME(stop));
}

void SoundSource::on_attached() {
  if (object().is_template()) return;
  // With no audio system at this point the source is not listed, so its playback will not advance.
  if (auto* a = engine().service<AudioSystem>()) a->join(*this);
}

void SoundSource::on_detached() {
  if (object().is_template()) return;
  if (auto* a = engine().service<AudioSystem>()) a->leave(*this);
}

void SoundSource::set_clip(std::shared_ptr<SoundClip> clip) {
  // Setting the same clip again lets it play on. A different one ends the main playback without
  // starting the new clip, and one-shots continue.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  main_ = Playback{};
}

void SoundSource::set_volume(float volume) {
  // Written as a negated range test so that NaN, which fails every comparison, is caught too; it
  // becomes 1.
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    const float clamped = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    log_warning("sound volume " + std::to_string(volume) + " is outside 0..1; using " + std::to_string(clamped));
    volume = clamped;
  }
  volume_ = volume;
}

void SoundSource::set_pitch(float pitch) {
  // Zero is allowed and holds playback in place. Infinity is refused because it would ruin the
  // positions.
  if (!(pitch >= 0.0f) || !std::isfinite(pitch)) {
    log_warning("sound pitch " + std::to_string(pitch) + " is not a speed of 0 or more; using 0");
    pitch = 0.0f;
  }
  pitch_ = pitch;
}

void SoundSource::set_max_distance(float distance) {
  if (!(distance > 0.0f)) {
    log_warning("sound max distance " + std::to_string(distance) + " is not positive; ignored");
    return;
  }
  max_distance_ = distance;
}

uint64_t SoundSource::next_id() {
  if (auto* a = engine().service<AudioSystem>()) return a->next_playback_id();
  // Fallback numbering shared by all sources that find no audio system; like the system's own, it
  // starts at 1.
  static uint64_t counter = 0;
  return ++counter;
}

bool SoundSource::can_play(const std::shared_ptr<SoundClip>& clip, const char* what) const {
  if (!clip) {
    log_warning(std::string("sound source on \"") + object().name() + "\" has no clip to " + what);
    return false;
  }
  if (!live()) {
    log_warning(std::string("sound source on \"") + object().name() + "\" is disabled or inactive; cannot " + what);
    return false;
  }
  return true;
}

void SoundSource::play() {
  if (!can_play(clip_, "play")) return;
  // A fresh id even for the same clip, so a restart can be told from a playback that carries on.
  main_ = Playback{clip_, 0.0, 1.0f, next_id()};
}

void SoundSource::play_once(std::shared_ptr<SoundClip> clip, float volume) {
  if (!can_play(clip, "play once")) return;
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    const float clamped = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    log_warning("one-shot volume " + std::to_string(volume) + " is outside 0..1; using " + std::to_string(clamped));
    volume = clamped;
  }
  one_shots_.push_back(Playback{std::move(clip), 0.0, volume, next_id()});
}

void SoundSource::stop() {
  main_ = Playback{};
  one_shots_.clear();
}

void SoundSource::advance(float dt) {
  if (!(dt > 0)) return;
  // Clip seconds, not game seconds: 0.1 s at pitch 2 moves the position by 0.2.
  const double step = static_cast<double>(dt) * static_cast<double>(pitch_);
  if (main_.clip) {
    main_.position += step;
    const double length = main_.clip->length();
    if (main_.position >= length) {
      // The remainder carries the overshoot into the next round, so 1.05 in a 1 s clip becomes
      // 0.05 and the loop keeps time. An empty clip has no remainder to take and ends instead.
      if (loop && length > 0)
        main_.position = std::fmod(main_.position, length);
      else
        main_ = Playback{};
    }
  }
  for (Playback& p : one_shots_) p.position += step;
  std::erase_if(one_shots_, [](const Playback& p) { return p.position >= p.clip->length(); });
}

void SoundSource::on_enable() {
  // Testing the clip here spares a source without one the warning play() would log.
  if (play_on_enable && clip_) play();
}

// Positions are dropped, not paused: after enabling again, the clip can only start from the
// beginning.
void SoundSource::on_disable() { stop(); }

}  // namespace eng
