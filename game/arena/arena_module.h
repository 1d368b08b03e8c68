#pragma once
// The arena subsystem's classes and statics: the squad spawner, civilians, bombs, level
// openings and the scenery behaviours.

namespace game {

void register_arena_module();

}  // namespace game
