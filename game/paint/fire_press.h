#pragma once
// How the painter learns that the player pressed fire: the "fire pressed this frame" flag of
// the shooter kit's input state on the player object (the button "Fire" went down).

#include "platform/engine/object.h"

namespace game::paint {

// True in the one frame in which the player's fire button went down.
bool fire_pressed_this_frame(const eng::Object& player);

}  // namespace game::paint
