#pragma once
// The names of every saved-progress key the game reads or writes, in one place, with the
// builders of the composed keys (prefix + decimal index [+ suffix]). Values are read from and
// written to the store at the moment they are needed; nothing here caches them.

#include <string>

#include "names/arena_catalogue.h"

namespace game::keys {

// Integer keys.
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kSelectLevel = "SelectLevel";
inline constexpr const char* kGun = "Gun";
inline constexpr const char* kBot = "Bot";
inline constexpr const char* kGetColor = "GetColor";
inline constexpr const char* kLowResolution = "LowResolution";
inline constexpr const char* kFirstTime = "FirstTime";
inline constexpr const char* kMissionComplete = "missionComplete";
// The further keys of the gun tab ("NewGunM1911", ...) are its rows in game/common/weapon_catalogue.h.

// String keys.
inline constexpr const char* kTutorial = "tutorial";
inline constexpr const char* kTutorialWatched = "watched";
inline constexpr const char* kStepDone = "yes";
// The tutorial's eleven step keys: seven it completes, four it only ever deletes.
inline constexpr const char* kTutorialSteps[] = {"joyStickTouched", "touchPadTouched", "fired",      "zoomed",
                                                 "weaponChanged",   "jumped",          "grenadeHeld"};
inline constexpr const char* kTutorialDeletedOnly[] = {"usePressed", "reloaded", "running", "crouched"};

// Purchase kinds: an item is owned when "is" + kind + index + "Purchased" reads 1.
inline constexpr const char* kWeapon = "Weapon";
inline constexpr const char* kGunKind = "Gun";
inline constexpr const char* kBotKind = "Bot";
inline constexpr const char* kHealth = "Health";
inline constexpr const char* kArena = "BIKE";

// "is" + kind + index + "Purchased", e.g. purchased(kWeapon, 0) == "isWeapon0Purchased".
inline std::string purchased(const char* kind, int index) {
  return std::string("is") + kind + std::to_string(index) + "Purchased";
}

// The level-unlock prefix of an arena index (its row of the arena catalogue: "aztec_Level",
// "city_Level", "dust_Level"), or nullptr for an arena without levels of its own.
inline const char* level_prefix(int arena) {
  const catalogue::ArenaRow* row = catalogue::arena_row(arena);
  return row ? row->level_keys : nullptr;
}

// The unlock key of 1-based level `level` of `arena`, e.g. "city_Level12"; empty when the
// arena has no levels.
inline std::string level_unlocked(int arena, int level) {
  const char* prefix = level_prefix(arena);
  return prefix ? prefix + std::to_string(level) : std::string();
}

}  // namespace game::keys
