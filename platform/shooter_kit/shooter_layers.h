#pragma once
// The engine layers the shooter kit gives a meaning to: the player's body, the NPCs' bodies,
// the props of the world and the pain flash's overlay. Queries and blasts tell characters from
// the world by these. Their one definition: the scene descriptions read these lines too
// (tools/scenes/shared_names.py), so keep each one of the form `inline constexpr int kName = 7;`.

#include "platform/physics/physics_query.h"

namespace eng {

inline constexpr int kPlayerLayer = 11;
inline constexpr int kNpcLayer = 13;
inline constexpr int kPropLayer = 0;
inline constexpr int kPainFlashLayer = 14;

}  // namespace eng
