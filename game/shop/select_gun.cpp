/*
 * Turns saved purchases into carried weapons at arena start, and later tops up the weapon in hand.
 * Both paths work on weapon references set in the scene: on_start reads store keys and only ever
 * raises the owned flag, while refill_weapon_in_hand matches the registered weapon-name static
 * against object names. Weapons and purchase keys pair up by position, so setup_fault, hooked in
 * by the class description, reports lists of unequal length.
 */
#include "game/shop/select_gun.h"

#include <string>

#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "names/weapon_catalogue.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(SelectGun, b) {
  b.check([](const SelectGun& c) { return c.setup_fault(); });
  b.field(ENG_NAME(ak47))
      .field(ENG_NAME(mp5))
      .field(ENG_NAME(shotgun))
      .field(ENG_NAME(sniper))
      .field(ENG_NAME(m4))
      .field(ENG_NAME(genradebehavious))
      .field(ENG_NAME(bought_weapons))
      .field(ENG_NAME(bought_with));
  b.method(ENG_NAME(WeaponAmmoAddedOnWatchVideo));
}

namespace {

// The weapon slot whose being the last weapon bought grants the grenade: the catalogue's
// Reach::LastBought row.
constexpr int last_bought_slot() {
  // The first matching row wins. With no such row the result is -1, and the static_assert below
  // stops the build.
  for (const catalogue::WeaponItem& item : catalogue::kWeaponItems)
    if (item.reach == catalogue::Reach::LastBought) return item.slot;
  return -1;
}
constexpr int kGrenadeWeapon = last_bought_slot();
static_assert(kGrenadeWeapon >= 0, "the weapon catalogue names the item that brings the grenade");

void carry(const eng::Ref<eng::Weapon>& weapon) {
  if (eng::Weapon* w = weapon.get()) w->owned = true;
}

// The name of the weapon in hand. The match screen owns the static, and the shop sits below
// the match, so it is read by its registered name.
std::string weapon_in_hand() {
  // Anything but a string in the static reads as an empty name.
  const eng::Json value = eng::statics().read(names::kWeaponInHandStatic);
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

void SelectGun::on_start() {
  eng::Store& store = eng::store();
  // A weapon purchase overwrites this key, so once another weapon is bought this test no longer
  // grants the grenade.
  if (store.get_int(keys::kGun) == kGrenadeWeapon) carry(genradebehavious);
  for (size_t i = 0; i < bought_weapons.size() && i < bought_with.size(); ++i)
    if (store.get_int(bought_with[i]) == 1) carry(bought_weapons[i]);
}

eng::SetupFault SelectGun::setup_fault() const {
  if (bought_weapons.size() != bought_with.size())
    return eng::SetupFault{"bought_with",
                           "needs one purchase key per bought weapon: " + std::to_string(bought_weapons.size()) +
                               " weapons, " + std::to_string(bought_with.size()) + " keys"};
  return {};
}

bool SelectGun::refill_weapon_in_hand() {
  const std::string in_hand = weapon_in_hand();
  const eng::Ref<eng::Weapon>* refillable[] = {&ak47, &mp5, &shotgun, &sniper, &m4};
  for (const eng::Ref<eng::Weapon>* ref : refillable) {
    eng::Weapon* w = ref->get();
    if (!w || w->object().name() != in_hand) continue;
    // Success is measured on the reserve itself, so a full weapon, or one without an AmmoGrant on
    // its object, returns false.
    const int32_t reserve_before = w->reserve;
    if (auto* grant = w->object().get<eng::AmmoGrant>()) grant->add_ammunition();
    if (ref == &m4) eng::log_info("Yeaj");
    return w->reserve > reserve_before;
  }
  return false;
}

}  // namespace game
