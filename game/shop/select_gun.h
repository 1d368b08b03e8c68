#pragma once
// The loadout from purchases, on the arena object "SeletedGuns": before the arena's first
// frame it marks as carried the grenade (`genradebehavious`) while weapon 5 is the last weapon
// bought, and the weapons of `bought_weapons` (below); after a finished rewarded
// video it refills the weapon in hand - the first of `ak47`, `mp5`, `shotgun`, `sniper`, `m4`
// whose object is named as GuiController.gunName - through the ammunition grant on that
// weapon's object. A weapon in hand named as none of the five gets nothing.
//
// `bought_weapons` and `bought_with`, side by side, mark the i-th weapon as carried when the
// integer key named by the i-th entry reads 1: the scene writes one row per shop item that the
// weapon catalogue (game/common/weapon_catalogue.h) carries by its purchase key (Reach::Loadout),
// so a weapon may stand in several rows, one per item that brings it.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {
class Weapon;
}

namespace game {

class SelectGun : public eng::Behaviour {
  ENG_CLASS(SelectGun, eng::Behaviour)

 public:
  // The kit's weapons, set on the scene object.
  eng::Ref<eng::Weapon> ak47;
  eng::Ref<eng::Weapon> mp5;
  eng::Ref<eng::Weapon> shotgun;
  eng::Ref<eng::Weapon> sniper;
  eng::Ref<eng::Weapon> m4;
  eng::Ref<eng::Weapon> genradebehavious;
  std::vector<eng::Ref<eng::Weapon>> bought_weapons;
  std::vector<std::string> bought_with;  // the purchase key of each row of bought_weapons

  void on_start() override;
  // What the scene-load check finds wrong: the two rows' lists of unequal length.
  eng::SetupFault setup_fault() const;
  // The refill after a finished rewarded video. refill_weapon_in_hand tells whether it added
  // any ammunition (not when the weapon in hand is none of the five, or is already full).
  void WeaponAmmoAddedOnWatchVideo() { refill_weapon_in_hand(); }
  bool refill_weapon_in_hand();
};

}  // namespace game
