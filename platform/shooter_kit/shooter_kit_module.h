#pragma once
// The shooter kit's classes (player, and later weapons, NPCs, mines and the rest).

namespace eng {

void register_shooter_kit_module();

}  // namespace eng
