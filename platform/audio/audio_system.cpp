/*
 * Moves the playback of listed sound sources on each frame, flattens what they play into a list of
 * voices for a mixer, and stores the player's volume levels. Sources enter and leave the list
 * themselves through join and leave. The list holds bare pointers, so a source has to leave before
 * it is destroyed. The levels are not multiplied into the voices.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_source.h"
#include "platform/engine/log.h"

namespace eng {

void AudioSystem::frame_step(float dt) {
  // Removing an object only marks it here; the engine frees it at the end of the frame.
  for (SoundSource* s : sources_) {
    if (!s->live()) continue;
    s->advance(dt);
    // Tested after advancing, so a clip that ends in this step has its object removed in the same
    // step.
    if (s->removes_object_when_done() && !s->is_playing()) {
      // Cleared first so that removal is requested only once.
      s->set_removes_object_when_done(false);
      s->engine().remove(&s->object());
    }
  }
}

std::vector<Voice> AudioSystem::voices() const {
  std::vector<Voice> out;
  for (const SoundSource* s : sources_) {
    if (!s->live()) continue;
    auto add = [&](const SoundSource::Playback& p, float volume, bool loop) {
      Voice v;
      v.id = p.id;
      v.source = s;
      v.clip = p.clip;
      v.position = p.position;
      v.volume = volume;
      v.pitch = s->pitch();
      v.loop = loop;
      v.world_position = s->transform().position();
      v.max_distance = s->max_distance();
      v.group = group_of_clip(p.clip->is_spoken());
      out.push_back(std::move(v));
    };
    if (const SoundSource::Playback* p = s->clip_playback()) add(*p, s->volume(), s->loop);
    // One-shots never loop, and their volume scales the source's: 0.5 on a source at 0.8 gives
    // 0.4.
    for (const SoundSource::Playback& p : s->one_shots()) add(p, s->volume() * p.volume, false);
  }
  return out;
}

namespace {
// NaN slips through a clamp, so it is turned into full volume first.
float loudness(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void AudioSystem::set_master_volume(float volume) { levels_.master = loudness(volume); }

void AudioSystem::set_group_volume(SoundGroup group, float volume) {
  (group == SoundGroup::voice ? levels_.voice : levels_.effects) = loudness(volume);
}

void AudioSystem::set_mix_levels(const MixLevels& levels) {
  levels_ = {loudness(levels.master), loudness(levels.effects), loudness(levels.voice)};
}

void AudioSystem::leave(SoundSource& source) {
  // Keeps the order of the remaining sources, which voices() passes on.
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

SoundSource* play_clip_at(std::shared_ptr<SoundClip> clip, glm::vec3 point, float volume, float max_distance) {
  if (!clip) {
    log_warning("play_clip_at: no clip given; nothing played");
    return nullptr;
  }
  Engine& e = engine();
  // Checked before the object is made, so a refusal leaves nothing behind in the scene.
  if (!e.service<AudioSystem>()) {
    log_warning("play_clip_at: no audio system in this engine; \"" + clip->name() + "\" not played");
    return nullptr;
  }
  Object* o = e.create_object("One-shot sound");
  o->transform().set_position(point);
  auto* source = o->add<SoundSource>();
  source->play_on_enable = false;
  source->set_clip(std::move(clip));
  source->set_volume(volume);
  source->set_max_distance(max_distance);
  source->set_removes_object_when_done(true);
  source->play();
  return source;
}

}  // namespace eng
