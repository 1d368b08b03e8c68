// Scene routing: the arena scene of an arena index and the menu scene test.
#include "game/common/scene_routes.h"

#include <string>

namespace game::flow {

std::string arena_scene(int arena_index) {
  const catalogue::ArenaRow* row = catalogue::arena_row(arena_index);
  return row ? std::string(row->scene) : std::string();
}

std::string arena_log_line(int arena_index) {
  return std::string(names::kArenaScenePrefix) + std::to_string(static_cast<long long>(arena_index) + 1);
}

bool is_arena_scene(std::string_view scene_name) { return catalogue::is_arena_scene(scene_name); }

bool is_menu_scene(std::string_view scene_name) { return scene_name.find(names::kMenuScene) != std::string_view::npos; }

}  // namespace game::flow
