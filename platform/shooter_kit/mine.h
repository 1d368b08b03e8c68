#pragma once
// A mine (a bomb, a grenade's charge): its routine "Detonate", started by name, shows the
// explosion (the effect template copied at the mine, the sound at a pitch a little below the
// time scale, the renderers of the mine and of its parts hidden), waits `damage_delay` seconds and then deals
// the blast (blast.h) with the mine's damage, radius, layer mask and push; after the blast
// its own solid colliders are switched off. A mine detonates once.

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/shooter_kit/blast.h"

namespace eng {

class SoundClip;

class Mine : public Behaviour {
  ENG_CLASS(Mine, Behaviour)

 public:
  float explosion_damage = 200.0f;             // ("explosion_damage")
  float radius = 3.0f;                         // damage reaches 1.5 × this; the push this far ("radius")
  int32_t blast_mask = -1;                     // layers the blast reaches, bit per layer; -1 all ("blast_mask")
  float blast_force = 15.0f;                   // push per kilogram ("blast_force")
  float damage_delay = 0.2f;                   // seconds from the flash to the damage ("damage_delay")
  Ref<Object> explosion_effect;                // template shown where it goes off, or none ("explosion_effect")
  float effect_seconds = 2.0f;                 // how long the effect stays ("effect_seconds")
  std::shared_ptr<SoundClip> explosion_sound;  // ("explosion_sound")

  // The detonation routine, started by calling "Detonate" by name (or start_routine). A mine
  // that has detonated already does nothing.
  Routine Detonate();
  // The blast now, with no effect and no delay (a grenade or a test that needs it at once).
  BlastReport blast();
  BlastSettings settings() const;

  bool detonated() const { return detonated_; }
  const BlastReport& last_blast() const { return last_blast_; }

 private:
  bool detonated_ = false;
  BlastReport last_blast_;
};

}  // namespace eng
