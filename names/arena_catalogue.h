#pragma once
// The arena catalogue: every arena the arena screen browses, by arena index, with its price,
// its scene, its level set and its saved keys. Written here once and read by the game and by
// the scene descriptions (through tools/scenes/catalogue.py: the arena screen's cards, the
// level selection's maps and which arena scenes are written, each from the layout the row
// names in tools/scenes/arena_layouts.py).
//
// Keep each row on one line between the braces of the table, its fields in the order of the
// struct, written as string literals, whole numbers, true/false or nullptr (the Python reader
// reads exactly these forms and refuses anything else). An arena is bought (or unlocked by a
// video) under "isBIKE" + index + "Purchased"; an arena with a price of 0 needs no purchase.

#include <cstddef>
#include <iterator>
#include <string_view>

namespace game::catalogue {

struct ArenaRow {
  const char* name;        // the name line of the arena screen, e.g. " City " or "De_Dust"
  int price;               // coins; 0 for the free arena
  const char* scene;       // the arena's scene, loaded by name
  const char* layout;      // the title of its layout in tools/scenes/arena_layouts.py; nullptr: none ships
  const char* level_set;   // the value of PlayerSelection_Script.loadedLevelName, or nullptr: unchanged
  const char* level_keys;  // the prefix of its level-unlock keys ("aztec_Level" + level), or nullptr
  const char* level_map;   // its map object on the level selection
};

inline constexpr ArenaRow kArenas[] = {
    {" City ", 0, "PaintballArea01", "Meadow", "Only_de_city", "aztec_Level", "de_aztec"},
    {"De_Dust", 3000, "PaintballArea02", "City", "Only_de_city", "city_Level", "de_city"},
    {"De_Nuke", 5000, "PaintballArea03", "Dust", "Only_de_aztec", "dust_Level", "de_dust"},
    {"De_Aztec", 10000, "PaintballArea04", nullptr, "snow", nullptr, "de_nuke"},
    {"snow", 10000, "PaintballArea05", nullptr, nullptr, nullptr, "snow"},
};

inline constexpr int kArenaCount = static_cast<int>(std::size(kArenas));

// The row of an arena index, or nullptr outside the table.
constexpr const ArenaRow* arena_row(int index) { return index >= 0 && index < kArenaCount ? &kArenas[index] : nullptr; }

// Whether a scene is the scene of an arena of the table.
constexpr bool is_arena_scene(std::string_view scene) {
  for (const ArenaRow& row : kArenas)
    if (scene == row.scene) return true;
  return false;
}

}  // namespace game::catalogue
