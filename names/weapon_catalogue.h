#pragma once
// The weapon catalogue: every weapon of the player's rig, in the order the weapon switch goes
// through them, and every weapon item the shop sells, with what buying it brings into the
// arena. Written here once and read by the game and by the scene descriptions (through
// tools/scenes/catalogue.py, which builds the shop tabs, the rig and the loadout from it), so
// the shop's labels, prices and purchase keys, the rig's weapon numbers and the loadout's
// wiring cannot drift apart.
//
// Keep each row on one line between the braces of its table, its fields in the order of the
// struct, written as string literals, whole numbers, true/false, nullptr or Enum::Value (the
// Python reader reads exactly these forms and refuses anything else).

#include <cstddef>
#include <iterator>
#include <string_view>

namespace game::catalogue {

// A weapon object under the player's camera. Its weapon number ("weapon_number" in the scene)
// is its row in kRigWeapons.
struct RigWeapon {
  const char* object;        // the object's name under "FPS Player/Main Camera", shown in hand
  const char* called;        // what a shop label may call it besides its name, or nullptr
  const char* fire_sound;    // nullptr: silent (the empty hands)
  const char* reload_sound;  // nullptr: it is never reloaded (hands, knife, grenade)
  const char* empty_sound;
};

inline constexpr RigWeapon kRigWeapons[] = {
    {"Hands", nullptr, nullptr, nullptr, nullptr},
    {"AK47", "Rifle", "marker_pop", "reload", "empty_click"},
    {"MP5", nullptr, "marker_pop", "reload", "empty_click"},
    {"M4", nullptr, "marker_pop", "reload", "empty_click"},
    {"ShotGun", nullptr, "marker_pop", "reload", "empty_click"},
    {"Sniper", nullptr, "marker_pop", "reload", "empty_click"},
    {"Knife", nullptr, "knife_swish", nullptr, nullptr},
    {"Grenade", nullptr, "knife_swish", nullptr, nullptr},
    {"M1911", "Pistol", "marker_pop", "reload", "empty_click"},
    {"Carbine", nullptr, "marker_pop", "reload", "empty_click"},
    {"Scout", nullptr, "marker_pop", "reload", "empty_click"},
    {"Launcher", nullptr, "marker_pop", "reload", "empty_click"},
};

// How a purchase makes its rig weapon carried in the arena.
enum class Reach {
  Loadout,     // a row of the loadout's bought weapons: carried while the purchase key reads 1
  Grant,       // the weapon's ammunition grant takes it up at arena start (see `grant`)
  LastBought,  // carried while this is the last weapon bought ("Gun" reads its slot)
  Carried,     // carried without any purchase
  Nothing,     // the item brings no weapon of its own
};

// A weapon item of the shop. Its purchase key is "is" + tab + slot + "Purchased".
struct WeaponItem {
  const char* tab;          // the purchase kind of its tab: "Weapon" (Weapons) or "Gun" (Guns)
  int slot;                 // its place on the tab, and the index its buy button passes
  const char* label;        // the item's name line
  int price;                // coins; 0: free, owned once the shop has been opened, no buy button
  const char* rig;          // the rig weapon its label names (nullptr for Reach::Nothing)
  Reach reach;              // how buying it makes `rig` carried
  const char* grant;        // the rig weapon whose ammunition grant this purchase fills at arena start
  const char* further_key;  // the second key a purchase sets...
  int further_value;        // ...to this value
};

inline constexpr WeaponItem kWeaponItems[] = {
    {"Weapon", 0, "Pistol", 0, "M1911", Reach::Loadout, nullptr, "Gun", 0},
    {"Weapon", 1, "Rifle", 500, "AK47", Reach::Grant, "AK47", "Gun", 1},
    {"Weapon", 2, "Carbine", 1000, "Carbine", Reach::Loadout, "MP5", "Gun", 2},
    {"Weapon", 3, "Scout", 1500, "Scout", Reach::Loadout, "M4", "Gun", 3},
    {"Weapon", 4, "Ammo box", 2000, nullptr, Reach::Nothing, "ShotGun", "Gun", 4},
    {"Weapon", 5, "Grenade", 2500, "Grenade", Reach::LastBought, "Sniper", "Gun", 5},
    {"Weapon", 6, "Launcher", 3000, "Launcher", Reach::Loadout, nullptr, "Gun", 6},
    {"Gun", 0, "M1911", 800, "M1911", Reach::Loadout, nullptr, "NewGunM1911", 4},
    {"Gun", 1, "Sniper", 1200, "Sniper", Reach::Loadout, nullptr, "NewGunSniper", 3},
    {"Gun", 2, "MP5", 1600, "MP5", Reach::Loadout, nullptr, "NewGunMP5", 1},
    {"Gun", 3, "Shotgun", 2000, "ShotGun", Reach::Carried, nullptr, "NewGunshotGun", 2},
};

// The rig's weapon number of a weapon object, or -1 for a name that is no rig weapon.
constexpr int rig_number(std::string_view object) {
  for (std::size_t i = 0; i < std::size(kRigWeapons); ++i)
    if (object == kRigWeapons[i].object) return static_cast<int>(i);
  return -1;
}

// Whether a shop label names the rig weapon `object`: its name or what it is called, in any case.
constexpr bool label_names(std::string_view label, std::string_view object) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
      const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
      if (x != y) return false;
    }
    return true;
  };
  const int number = rig_number(object);
  if (number < 0) return false;
  const RigWeapon& row = kRigWeapons[number];
  return same(label, row.object) || (row.called && same(label, row.called));
}

// The row of item `slot` on the tab of purchase kind `tab`, or nullptr.
constexpr const WeaponItem* weapon_item(std::string_view tab, int slot) {
  for (const WeaponItem& item : kWeaponItems)
    if (tab == item.tab && slot == item.slot) return &item;
  return nullptr;
}

}  // namespace game::catalogue
