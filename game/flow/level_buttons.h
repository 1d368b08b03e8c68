#pragma once
// The level buttons of the level selection: sixteen levels per arena, each button named
// "LevelSelection" + its 1-based level number, and the saved level index a button writes.

#include <optional>
#include <string_view>

#include "names/scene_names.h"

namespace game::flow {

inline constexpr int kLevelsPerArena = names::kLevelsPerArena;
inline constexpr const char* kLevelButtonPrefix = names::kLevelButtonPrefix;

// The 1-based level of an exact button name "LevelSelection1" .. "LevelSelection16";
// nothing for any other text (other numbers, leading zeros, signs, spaces, suffixes).
std::optional<int> level_button_number(std::string_view button_name);

// Whether the saved value of a level's unlock key shows the level as unlocked: level 1 is
// open while its key reads 0 or 1 (the game never writes anything else), every other level
// exactly when its key reads 1.
bool level_shows_unlocked(int level, int key_value);

}  // namespace game::flow
