/*
 * Pure rules on names and key values, which neither read the store nor touch the scene.
 */
#include "game/flow/level_buttons.h"

#include <string>

namespace game::flow {

std::optional<int> level_button_number(std::string_view button_name) {
  const std::string_view prefix = kLevelButtonPrefix;
  if (button_name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = button_name.substr(prefix.size());
  // Comparing with the text of each number, instead of parsing, turns down "07" and "17" alike.
  for (int level = 1; level <= kLevelsPerArena; ++level)
    if (digits == std::to_string(level)) return level;
  return std::nullopt;
}

bool level_shows_unlocked(int level, int key_value) {
  if (level == 1) return key_value == 0 || key_value == 1;
  return key_value == 1;
}

}  // namespace game::flow
