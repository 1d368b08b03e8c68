/*
 * Carries voices from the game thread to the device's thread and resamples them into stereo.
 * set_voices posts a block, mix takes it at the start of a pull, and adopt matches its voices with
 * those already playing before retiring the old block. The gains travel apart from the blocks, as
 * relaxed atomics, since no other data depends on their order.
 */
#include "frontend/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/hearing.h"

namespace frontend {

namespace {
// NaN needs its own case because std::clamp would pass it through, and one NaN gain would spoil
// the whole mix.
float unit_gain(float gain) { return std::isnan(gain) ? 1.0f : std::clamp(gain, 0.0f, 1.0f); }
}  // namespace

SoundMixer::~SoundMixer() {
  // The device is closed by now: nothing else touches the blocks.
  delete mailbox_.exchange(nullptr);
  delete current_;
  free_retired();
}

void SoundMixer::set_master_gain(float gain) { master_.store(unit_gain(gain), std::memory_order_relaxed); }

void SoundMixer::set_group_gain(eng::SoundGroup group, float gain) {
  groups_[static_cast<size_t>(group)].store(unit_gain(gain), std::memory_order_relaxed);
}

void SoundMixer::free_retired() {
  Handover* h = retired_.exchange(nullptr, std::memory_order_acquire);
  while (h) {
    Handover* next = h->next_retired;
    delete h;
    h = next;
  }
}

void SoundMixer::set_voices(const std::vector<VoiceInput>& voices, float time_scale) {
  free_retired();
  auto next = std::make_unique<Handover>();
  // Voices without samples are dropped here, so mix can index s[0] and take fmod by the length
  // without checking.
  next->voices.reserve(voices.size());
  for (const VoiceInput& v : voices)
    if (v.clip && v.clip->sample_count() > 0) next->voices.push_back(v);
  next->playing.reserve(next->voices.size());
  next->time_scale = std::max(time_scale, 0.0f);
  handed_over_ = next->voices.size();
  // A block the device's thread never took (it was not pulling) is still the game thread's.
  delete mailbox_.exchange(next.release(), std::memory_order_acq_rel);
}

void SoundMixer::adopt(Handover& next) {
  for (const VoiceInput& v : next.voices) {
    const double engine_read = v.position * eng::SoundClip::kSampleRate;
    const Playing* was = nullptr;
    // The clip must match as well as the id, as a read position means nothing in another clip.
    if (current_)
      for (const Playing& p : current_->playing)
        if (p.input.id == v.id && p.input.clip == v.clip) was = &p;
    Playing p;
    if (was) {
      p.read = was->read;
      // Keeps a one-shot that has run out silent while the engine still lists it; only a jump in
      // the engine's position revives it.
      p.ended = was->ended;
      const double drift = std::abs(p.read - engine_read) / eng::SoundClip::kSampleRate;
      // A looping voice may be read just past the wrap while the engine is just before it.
      const double length = static_cast<double>(v.clip->length());
      // In a 2 s loop with the mixer at 0.02 s and the engine at 1.99 s, drift is 1.97 s, but it
      // is within 0.03 s of the length, so the voice is left alone.
      const bool wrapped = v.loop && std::abs(drift - length) < kMaxDrift;
      if (drift > kMaxDrift && !wrapped) {
        p.read = engine_read;
        p.ended = false;
      }
    } else {
      p.read = engine_read;
    }
    p.input = v;
    next.playing.push_back(std::move(p));  // within the room made on the game thread
  }
  if (current_) {
    // Single producer: the game thread only ever takes the whole list at once.
    current_->next_retired = retired_.load(std::memory_order_relaxed);
    // A failed exchange reloads the list's head into next_retired, so the retry links to the right
    // block. Release pairs with the acquire in free_retired, so the block is freed only after this
    // thread's last use of it.
    while (!retired_.compare_exchange_weak(current_->next_retired, current_, std::memory_order_release,
                                           std::memory_order_relaxed)) {
    }
  }
  current_ = &next;
}

void SoundMixer::mix(float* out, int frames, int rate) {
  // Silence comes first, since the early returns below leave the buffer as it is and the voices
  // add to it.
  std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
  if (frames <= 0 || rate <= 0) return;
  if (Handover* next = mailbox_.exchange(nullptr, std::memory_order_acq_rel)) adopt(*next);
  if (!current_ || current_->time_scale <= 0.0f) return;
  const float master = master_.load(std::memory_order_relaxed);
  for (Playing& p : current_->playing) {
    const std::vector<float>& s = p.input.clip->samples();
    const double n = static_cast<double>(s.size());
    // Clip samples to advance per output frame: at an output rate of half kSampleRate, pitch 1 and
    // time scale 1 give 2.
    const double step = static_cast<double>(eng::SoundClip::kSampleRate) / rate * p.input.pitch * current_->time_scale;
    if (step <= 0.0) continue;
    const float volume = std::clamp(p.input.volume, 0.0f, 1.0f) * master *
                         groups_[static_cast<size_t>(p.input.group)].load(std::memory_order_relaxed);
    const eng::StereoGain ears = eng::equal_power(p.input.pan);
    const float left = volume * ears.left, right = volume * ears.right;
    for (int i = 0; i < frames && !p.ended; ++i) {
      if (p.read >= n) {
        if (!p.input.loop) {
          p.ended = true;
          break;
        }
        // The remainder keeps the fraction, so the loop has no jump in phase: 101.5 in a clip of
        // 100 samples becomes 1.5.
        p.read = std::fmod(p.read, n);
      }
      const size_t at = static_cast<size_t>(p.read);
      const double frac = p.read - static_cast<double>(at);
      const float a = s[at];
      // Past the last sample, a loop blends towards its first sample and a one-shot towards
      // silence.
      const float b = at + 1 < s.size() ? s[at + 1] : (p.input.loop ? s[0] : 0.0f);
      const float sample = static_cast<float>(a + (b - a) * frac);
      out[2 * i] += left * sample;
      out[2 * i + 1] += right * sample;
      p.read += step;
    }
  }
  // Clamped once after all voices are summed, so loud voices can still cancel each other out.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
