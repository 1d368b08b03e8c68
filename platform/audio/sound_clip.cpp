/*
 * Synthesises a clip from a sine wave shaped by a linear fade envelope.
 */
#include "platform/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::shared_ptr<SoundClip> make_tone_clip(std::string name, float frequency, float seconds) {
  const auto count = static_cast<size_t>(std::lround(std::max(0.0f, seconds) * SoundClip::kSampleRate));
  const float fade = 0.005f * SoundClip::kSampleRate;
  std::vector<float> s(count);
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / SoundClip::kSampleRate;
    // The fade spans 110.25 samples, so sample 11 is scaled by about 0.1; the first and last are
    // exactly 0. Clips under two fades long never reach full level.
    const float edge = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(count - 1 - i) / fade});
    s[i] = 0.5f * edge * std::sin(6.2831853f * frequency * t);
  }
  return std::make_shared<SoundClip>(std::move(name), std::move(s));
}

}  // namespace eng
