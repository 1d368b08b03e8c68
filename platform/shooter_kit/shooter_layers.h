#pragma once
// The engine layers the shooter kit gives a meaning to: the player's body, the NPCs' bodies
// and the props of the world. Queries and blasts tell characters from the world by these.

#include "platform/physics/physics_query.h"

namespace eng {

inline constexpr int kPlayerLayer = 11;
inline constexpr int kNpcLayer = 13;
inline constexpr int kPropLayer = 0;

}  // namespace eng
