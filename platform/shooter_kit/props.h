#pragma once
// Props that take damage (each a DamageReceiver; "ApplyDamage" by name takes an amount):
//   BreakableProp  a crate or a board: at 0 hit points it breaks - the pieces template (if
//                  any) is put where it stood, scattered a little, and the prop is removed.
//   ExplosiveProp  a gas bottle: at 0 hit points it explodes like a mine (blast.h), with its
//                  own damage, radius and push, and is removed.
//   FallingProp    a hanging sign or a loose panel: the first damage that brings it to 0 hit
//                  points (default 0: any hit) lets its rigid body fall under gravity.

#include <memory>

#include "platform/engine/ref.h"
#include "platform/shooter_kit/damage.h"

namespace eng {

class SoundClip;

class BreakableProp : public DamageReceiver {
  ENG_CLASS(BreakableProp, DamageReceiver)

 public:
  float hit_points = 30.0f;                // ("hit_points")
  Ref<Object> pieces;                      // template of the broken pieces, or none ("pieces")
  std::shared_ptr<SoundClip> break_sound;  // ("break_sound")
  void take_damage(const DamageEvent& blow) override;
  void ApplyDamage(float amount);
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};

class ExplosiveProp : public DamageReceiver {
  ENG_CLASS(ExplosiveProp, DamageReceiver)

 public:
  float hit_points = 20.0f;                    // ("hit_points")
  float explosion_damage = 80.0f;              // ("explosion_damage")
  float radius = 3.0f;                         // ("radius")
  int32_t blast_mask = -1;                     // ("blast_mask")
  float blast_force = 10.0f;                   // ("blast_force")
  Ref<Object> explosion_effect;                // ("explosion_effect")
  std::shared_ptr<SoundClip> explosion_sound;  // ("explosion_sound")
  void take_damage(const DamageEvent& blow) override;
  void ApplyDamage(float amount);
  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false;
};

class FallingProp : public DamageReceiver {
  ENG_CLASS(FallingProp, DamageReceiver)

 public:
  float hit_points = 0.0f;  // ("hit_points")
  bool falling = false;     // ("falling")
  void take_damage(const DamageEvent& blow) override;
  void ApplyDamage(float amount);
  // Lets the body fall now.
  void fall();
};

// The one receiver of a prop that a blast damages, whatever order its components were added
// in: a breakable prop first, else an explosive one; a prop that is a mine is left alone (it
// goes off by its own routine); else a falling prop. nullptr when none of these applies.
DamageReceiver* blast_prop_receiver(Object& prop);

}  // namespace eng
