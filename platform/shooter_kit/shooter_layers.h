#pragma once
// The engine layers the shooter kit gives a meaning to: the player's body and the NPCs'
// bodies. Queries and blasts tell characters from the world by these.

#include "platform/physics/physics_query.h"

namespace eng {

inline constexpr int kPlayerLayer = 11;
inline constexpr int kNpcLayer = 13;

}  // namespace eng
