#pragma once
// The groups whose loudness the player sets apart: effects (shots, splats, footsteps, the
// bomb) and voices (the spoken lines). Every clip belongs to one: a spoken line is a voice.

#include <cstddef>
#include <cstdint>

namespace eng {

enum class SoundGroup : uint8_t { effects, voice };
inline constexpr size_t kSoundGroupCount = 2;

// The group `spoken` clips and the others are mixed in.
constexpr SoundGroup group_of_clip(bool spoken) { return spoken ? SoundGroup::voice : SoundGroup::effects; }

}  // namespace eng
