/*
 * Resamples the playing voices by linear interpolation and adds them into one mono stream.
 * set_voices rebuilds playing_ from the game's list, carrying over the read position of a voice
 * whose id and clip are unchanged, and mix advances those positions; mutex_ keeps the two threads
 * apart. A one-shot that mix has marked as ended stays silent across hand-overs until the engine's
 * position jumps away from it or its clip changes.
 */
#include "frontend/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void SoundMixer::set_voices(const std::vector<VoiceInput>& voices, float time_scale) {
  std::vector<Playing> next;
  next.reserve(voices.size());
  std::lock_guard<std::mutex> lock(mutex_);
  for (const VoiceInput& v : voices) {
    if (!v.clip || v.clip->sample_count() == 0) continue;
    const double engine_read = v.position * eng::SoundClip::kSampleRate;
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.input.id == v.id; });
    Playing p;
    if (it != playing_.end() && it->input.clip == v.clip) {
      p = *it;
      const double drift = std::abs(p.read - engine_read) / eng::SoundClip::kSampleRate;
      // A looping voice may be read just past the wrap while the engine is just before it.
      const double length = static_cast<double>(v.clip->length());
      // For a looping clip of 2 s, a read at 0.05 s against an engine position of 1.95 s is a
      // drift of 1.9 s; that is within 0.1 s of the length, so the voice is left alone.
      const bool wrapped = v.loop && std::abs(drift - length) < kMaxDrift;
      if (drift > kMaxDrift && !wrapped) {
        p.read = engine_read;
        p.ended = false;
      }
    } else {
      p.read = engine_read;
    }
    p.input = v;
    next.push_back(std::move(p));
  }
  playing_ = std::move(next);
  time_scale_ = std::max(time_scale, 0.0f);
}

void SoundMixer::mix(float* out, int frames, int rate) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  if (frames <= 0 || rate <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (time_scale_ <= 0.0f) return;
  for (Playing& p : playing_) {
    const std::vector<float>& s = p.input.clip->samples();
    const double n = static_cast<double>(s.size());
    // Clip samples per output frame: a device rate of twice kSampleRate at pitch 1 and time scale
    // 0.5 gives 0.25.
    const double step = static_cast<double>(eng::SoundClip::kSampleRate) / rate * p.input.pitch * time_scale_;
    if (step <= 0.0) continue;
    const float volume = std::clamp(p.input.volume, 0.0f, 1.0f);
    for (int i = 0; i < frames && !p.ended; ++i) {
      if (p.read >= n) {
        if (!p.input.loop) {
          p.ended = true;
          break;
        }
        // fmod keeps the fraction and also copes with a read position several clip lengths past
        // the end.
        p.read = std::fmod(p.read, n);
      }
      const size_t at = static_cast<size_t>(p.read);
      const double frac = p.read - static_cast<double>(at);
      const float a = s[at];
      const float b = at + 1 < s.size() ? s[at + 1] : (p.input.loop ? s[0] : 0.0f);
      out[i] += volume * static_cast<float>(a + (b - a) * frac);
      p.read += step;
    }
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t SoundMixer::voice_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_.size();
}

}  // namespace frontend
