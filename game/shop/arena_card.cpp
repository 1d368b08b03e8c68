/*
 * Refreshes one arena's labels and offer from the arena table and the saved purchase key, keeping
 * no copy of either.
 */
#include "game/shop/arena_card.h"

#include <string>

#include "game/common/panels.h"
#include "game/shop/arena_table.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(ArenaCard, b) {
  b.field(ENG_NAME(arena)).field(ENG_NAME(title)).field(ENG_NAME(note)).field(ENG_NAME(unlockOffer));
}

void ArenaCard::on_frame() {
  const auto entry = shop::arena_entry(arena);
  // An index outside the table leaves the widgets as they were.
  if (!entry) return;
  // An arena that needs no key counts as owned, which also keeps the offer hidden for it.
  const bool owned = !entry->needs_key || eng::store().get_int(keys::purchased(keys::kArena, arena)) == 1;
  if (title) {
    std::string name = entry->name;
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    // Table names may carry padding: " City " has first 1 and last 4, giving "City". A name of
    // spaces alone gives an empty title.
    title->text = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  }
  if (note)
    note->text = !entry->needs_key ? std::string("Free")
                 : owned           ? std::string("Owned")
                                   : std::to_string(entry->price) + " coins";
  set_shown(unlockOffer, !owned);
}

}  // namespace game
