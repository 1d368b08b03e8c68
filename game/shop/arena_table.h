#pragma once
// The arena table of the arena selection (index 0 to 4, the rows of game/common/arena_catalogue.h):
// each arena's name line, price, whether it needs a purchase key (every arena with a price),
// and the label of its level set; and browsing through the arena models with wrap-around at
// both ends.

#include <cstdint>
#include <optional>

namespace game::shop {

struct ArenaEntry {
  const char* name;       // the name line, e.g. " City " or "De_Dust"
  int32_t price;          // coins; 0 for the free arena
  bool needs_key;         // false only for arena 0, which needs no purchase key
  const char* level_set;  // the value of PlayerSelection_Script.loadedLevelName, or nullptr: unchanged
};

// The row of an arena index, or nothing for an index outside the table.
std::optional<ArenaEntry> arena_entry(int index);

// The arena after `index` among `model_count` models: index + 1, or 0 past the last model.
int next_arena(int index, int model_count);
// The arena before `index`: index - 1, or the last model (model_count - 1) below 0.
int previous_arena(int index, int model_count);

}  // namespace game::shop
