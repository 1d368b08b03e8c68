#pragma once
// The ammunition grant: the kit's ammunition pick-up, placed on each weapon object (and on
// pick-ups lying in the world). At start it links to the player's weapon whose number is its
// own, then calls ShooterHooks::grant_started; each time its object is enabled it calls
// ShooterHooks::grant_enabled.
//
// add_ammunition ("AddAmmunition" by name) - ShooterHooks::add_ammunition may replace it; the
// kit's own: when the linked weapon's reserve is below its maximum, the reserve grows by
// `amount` (at most to the maximum), the pick-up sound plays at the grant (volume 0.75, heard
// up to 500 units), a weapon not yet owned becomes owned and is taken in hand, and with
// `remove_on_use` the grant lets go of what is stuck to its object and goes back to the
// object pool when it came from one (a non-zero `pool_index`); a grant placed in the scene
// stays. With the reserve full only the full sound plays.

#include <memory>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class ObjectPool;
class Weapon;

class AmmoGrant : public Behaviour {
  ENG_CLASS(AmmoGrant, Behaviour)

 public:
  int32_t weapon_number = 0;
  Ref<Weapon> weapon;  // the linked weapon (found at start)
  int32_t amount = 1;
  std::shared_ptr<SoundClip> pickup_sound, full_sound;
  bool remove_on_use = true;
  int32_t pool_index = 0;
  Ref<ObjectPool> pool;  // the pool it came from, when pool_index is not 0

  void add_ammunition();
  void AddAmmunition() { add_ammunition(); }

  // The kit's own add-ammunition, for a game that does part of the work itself.
  void kit_add_ammunition();
  // Releases what is stuck to the grant's object and hands the object back to its pool (when
  // it came from one).
  void use_up();

  void on_start() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;
  void on_enable() override;
};

}  // namespace eng
