/*
 * Links a pick-up to one of the player's weapons at start and, when used, tops up that weapon's
 * reserve. The shooter hooks are told of start and enable and get first say on each use. A
 * successful use can also hand over the weapon and send the object back to its pool.
 */
#include "platform/shooter_kit/ammo_grant.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/shooter_kit/object_pool.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/stuck_projectile.h"
#include "platform/shooter_kit/weapon.h"

namespace eng {

ENG_DESCRIBE(AmmoGrant, b) {
  b.check([](const AmmoGrant& c) { return c.setup_fault(); });
  b.field(ENG_NAME(weapon_number))
      .field(ENG_NAME(weapon))
      .field(ENG_NAME(amount))
      .range(-Weapon::kMaxRounds, Weapon::kMaxRounds)
      .field(ENG_NAME(pickup_sound))
      .field(ENG_NAME(full_sound))
      .field(ENG_NAME(remove_on_use))
      .field(ENG_NAME(pool_index))
      .field(ENG_NAME(pool));
  b.method(ENG_NAME(AddAmmunition));
}

// The player above this object is preferred, and find_player is the fallback. The first weapon
// with a matching number wins; with no match, weapon keeps the value it already had. The hook runs
// last so that it sees the finished link.
void AmmoGrant::on_start() {
  ShooterPlayer* player = object().get_in_parents<ShooterPlayer>();
  if (!player) player = find_player(engine());
  if (player)
    for (const Ref<Weapon>& w : player->weapons)
      if (w && w->weapon_number == weapon_number) {
        weapon = w;
        break;
      }
  shooter_hooks(engine()).grant_started(*this);
}

void AmmoGrant::on_enable() { shooter_hooks(engine()).grant_enabled(*this); }

void AmmoGrant::add_ammunition() {
  if (shooter_hooks(engine()).add_ammunition(*this)) return;
  kit_add_ammunition();
}

void AmmoGrant::kit_add_ammunition() {
  // An unlinked grant does nothing: no sound plays and it is not used up.
  Weapon* w = weapon.get();
  if (!w) return;
  const glm::vec3 here = transform().position();
  if (w->reserve >= w->max_reserve) {
    if (full_sound) play_clip_at(full_sound, here, 0.75f, 500.0f);
    return;
  }
  // A reserve of 25 with a maximum of 30 and an amount of 10 ends at 30. A negative amount counts
  // as 0, so a grant cannot take rounds away.
  w->reserve = std::min(w->max_reserve, w->reserve + std::max(amount, 0));
  if (pickup_sound) play_clip_at(pickup_sound, here, 0.75f, 500.0f);
  if (!w->owned) {
    w->owned = true;
    // The weapon is owned now, so the player has it to select.
    if (ShooterPlayer* p = w->player()) static_cast<void>(p->select_weapon(w->weapon_number));
  }
  if (remove_on_use) use_up();
}

// Stuck things are released before the object is given back. A pool that refuses the object causes
// only a warning, and a pool reference that is empty by now is passed over silently.
void AmmoGrant::use_up() {
  release_stuck_to(object());
  if (pool_index != 0)
    if (ObjectPool* p = pool.get(); p && !p->give_back(object()))
      log_warning("ammunition grant \"" + object().name() + "\" was not made by its pool; it stays where it is");
}

}  // namespace eng

namespace eng {

// Reports the first fault found. An amount of 0 is accepted.
SetupFault AmmoGrant::setup_fault() const {
  if (amount < 0) return SetupFault{"amount", "must not be negative, found " + std::to_string(amount)};
  if (pool_index < 0) return SetupFault{"pool_index", "must not be negative, found " + std::to_string(pool_index)};
  if (pool_index > 0 && !pool) return SetupFault{"pool", "a grant from a pool (pool_index > 0) needs its pool"};
  return {};
}

}  // namespace eng
