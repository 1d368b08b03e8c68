/*
 * Turns catalogue rows into entries and steps an index around a ring of models.
 */
#include "game/shop/arena_table.h"

#include "names/arena_catalogue.h"

namespace game::shop {

std::optional<ArenaEntry> arena_entry(int index) {
  const catalogue::ArenaRow* row = catalogue::arena_row(index);
  if (!row) return std::nullopt;
  return ArenaEntry{row->name, row->price, row->price > 0, row->level_set};
}

int next_arena(int index, int model_count) {
  const int next = index + 1;
  // With 5 models, index 4 steps to 5, which is past 4, so it wraps to 0.
  return next > model_count - 1 ? 0 : next;
}

int previous_arena(int index, int model_count) {
  const int previous = index - 1;
  return previous < 0 ? model_count - 1 : previous;
}

}  // namespace game::shop
