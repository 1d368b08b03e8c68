// The pure rules of the game flow: scene routing and level button names.
#include <string>

#include "flow/level_buttons.h"
#include "flow/scene_routes.h"

namespace game::flow {

std::string arena_scene(int arena_index) {
  // An index outside the table gives an empty name, which a caller has to check for before using
  // it.
  if (arena_index < 0 || arena_index >= kArenaRows) return {};
  return arena_log_line(arena_index);
}

std::string arena_log_line(int arena_index) {
  // The index counts from 0 and the name from 1: index 0 gives "PaintballArea01".
  return "PaintballArea0" + std::to_string(static_cast<long long>(arena_index) + 1);
}

bool is_menu_scene(std::string_view scene_name) { return scene_name.find("Menu") != std::string_view::npos; }

std::optional<int> level_button_number(std::string_view button_name) {
  const std::string_view prefix = kLevelButtonPrefix;
  if (button_name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = button_name.substr(prefix.size());
  // Comparing the whole text rejects "01", "1x", an empty suffix and numbers above
  // kLevelsPerArena.
  for (int level = 1; level <= kLevelsPerArena; ++level)
    if (digits == std::to_string(level)) return level;
  return std::nullopt;
}

bool level_shows_unlocked(int level, int key_value) {
  // Level 1 opens on 0 as well; the others need exactly 1.
  if (level == 1) return key_value == 0 || key_value == 1;
  return key_value == 1;
}

}  // namespace game::flow
