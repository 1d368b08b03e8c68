#pragma once
// The names of the scenes the menu leads to, and the rules that pick them: the tutorial, and
// the arena scene of an arena index ("PaintballArea0" + index + 1).

#include <string>
#include <string_view>

#include "names/arena_catalogue.h"
#include "names/scene_names.h"

namespace game::flow {

// The arena indices the menu knows (the rows of the arena catalogue, 0 to 4).
inline constexpr int kArenaRows = catalogue::kArenaCount;

// The arena scene of an arena index, its row of the arena catalogue: "PaintballArea01" for 0
// up to "PaintballArea05" for 4; empty for an index outside the catalogue. Whether that scene
// exists is the content's matter (only arenas 0 to 2 ship).
std::string arena_scene(int arena_index);

// The loader's diagnostic line: "PaintballArea0" followed by the index + 1, for any index.
std::string arena_log_line(int arena_index);

// Whether a scene is the scene of an arena of the catalogue.
bool is_arena_scene(std::string_view scene_name);

// Whether a scene name counts as the menu scene (it contains "Menu").
bool is_menu_scene(std::string_view scene_name);

}  // namespace game::flow
