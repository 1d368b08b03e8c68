#include "platform/audio/captions.h"

#include <algorithm>
#include <limits>

#include "platform/audio/audio_system.h"

namespace eng {

std::vector<HeardLine> Captions::heard(const AudioSystem& audio, const Listener* listener, double ahead) const {
  std::vector<HeardLine> lines;
  if (!shown_) return lines;
  for (const Voice& v : audio.voices()) {
    if (!v.clip || !v.clip->is_spoken()) continue;
    // The volume is left out: a line turned down is still being said, and its words matter
    // most to whoever cannot hear it.
    if (listener && distance_fade(glm::length(v.world_position - listener->position), v.max_distance) <= 0.0f) continue;
    HeardLine line{v.id, v.clip->caption(), std::numeric_limits<double>::infinity()};
    if (!v.loop && v.pitch > 0) line.seconds_left = std::max(0.0, (v.clip->length() - v.position) / v.pitch);
    if (line.seconds_left <= ahead) continue;
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end(), [](const HeardLine& a, const HeardLine& b) { return a.playback < b.playback; });
  return lines;
}

}  // namespace eng
