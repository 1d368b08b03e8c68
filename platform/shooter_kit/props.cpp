/*
 * Props that react when their hit points run out: one breaks into pieces, one explodes, one drops.
 * Both ApplyDamage() and blows from elsewhere end in take_damage(), which ignores unusable amounts
 * and anything after the prop has already reacted. The first two remove their object at the end,
 * while a falling prop stays in the scene under physics. blast_prop_receiver() picks which of
 * these components on an object should take a blow.
 */
#include "platform/shooter_kit/props.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_clip.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/blast.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/npc_registry.h"

namespace eng {

ENG_DESCRIBE(BreakableProp, b) {
  b.field(ENG_NAME(hit_points)).field(ENG_NAME(pieces)).makes_copies().field(ENG_NAME(break_sound));
  b.property<bool>(
      "broken", [](const BreakableProp& p) { return p.broken(); }, [](BreakableProp&, bool) {});
  b.method(ENG_NAME(ApplyDamage));
}

ENG_DESCRIBE(ExplosiveProp, b) {
  b.field(ENG_NAME(hit_points))
      .field(ENG_NAME(explosion_damage))
      .field(ENG_NAME(radius))
      .field(ENG_NAME(blast_mask))
      .field(ENG_NAME(blast_force))
      .field(ENG_NAME(explosion_effect))
      .makes_copies()
      .field(ENG_NAME(explosion_sound));
  b.property<bool>(
      "exploded", [](const ExplosiveProp& p) { return p.exploded(); }, [](ExplosiveProp&, bool) {});
  b.method(ENG_NAME(ApplyDamage));
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones.
  b.check([](const ExplosiveProp& p) -> SetupFault {
    if (!(p.radius > 0.0f)) return {"radius", "an explosive prop needs a radius above 0"};
    return {};
  });
}

ENG_DESCRIBE(FallingProp, b) {
  b.field(ENG_NAME(hit_points)).field(ENG_NAME(falling));
  b.method(ENG_NAME(ApplyDamage));
  b.check([](const FallingProp& p) -> SetupFault {
    if (!p.object().get_in_parents<RigidBody>()) return {"", "a falling prop needs a RigidBody on it or above it"};
    return {};
  });
}

namespace {

// A negative amount would heal, and a NaN would turn the hit points into NaN, after which no
// comparison with zero behaves as expected.
bool real_blow(const DamageEvent& blow) { return blow.amount > 0.0f && std::isfinite(blow.amount); }

// With no attacker known, the callers pass the prop's own position, so a broken prop's pieces are
// pushed outward from where it stood.
DamageEvent plain(float amount, glm::vec3 at) {
  DamageEvent blow;
  blow.amount = amount;
  blow.attacker_position = at;
  return blow;
}

void sound_at(const std::shared_ptr<SoundClip>& clip, glm::vec3 at) {
  if (clip) play_clip_at(clip, at);
}

}  // namespace

void BreakableProp::ApplyDamage(float amount) { take_damage(plain(amount, transform().position())); }

// With 30 hit points, a blow of 20 leaves 10 and returns; a second blow of 20 gives -10 and breaks
// it.
void BreakableProp::take_damage(const DamageEvent& blow) {
  if (broken_ || !real_blow(blow)) return;
  hit_points -= blow.amount;
  if (hit_points > 0.0f) return;
  broken_ = true;
  const glm::vec3 at = transform().position();
  if (Object* t = pieces.get()) {
    // The copy may come back null, in which case the prop still sounds and disappears, just
    // without pieces.
    Object* broken = engine().copy(*t, at, transform().rotation());
    if (broken)
      for (auto* body : broken->get_all_in_children<RigidBody>())
        body->add_explosion_force(2.0f * body->mass(), blow.attacker_position, 6.0f, 0.5f);
  }
  sound_at(break_sound, at);
  engine().remove(&object());
}

void ExplosiveProp::ApplyDamage(float amount) { take_damage(plain(amount, transform().position())); }

void ExplosiveProp::take_damage(const DamageEvent& blow) {
  if (exploded_ || !real_blow(blow)) return;
  hit_points -= blow.amount;
  if (hit_points > 0.0f) return;
  // Set before explode(), so that a blow arriving back here during the blast, say from a
  // neighbouring prop it sets off, cannot start a second explosion.
  exploded_ = true;
  const glm::vec3 at = transform().position();
  if (Object* effect = explosion_effect.get())
    engine().remove(engine().copy(*effect, at, transform().rotation()), 2.0f);
  sound_at(explosion_sound, at);
  BlastSettings s;
  s.damage = explosion_damage;
  s.radius = radius;
  s.mask = static_cast<LayerMask>(blast_mask);
  s.force = blast_force;
  // The blast is centred on the prop's solid collider when it has one, and must run while the
  // object is still there to be measured.
  explode(engine(), aim_point_of(object()), s, &object(), nullptr);
  engine().remove(&object());
}

void FallingProp::ApplyDamage(float amount) { take_damage(plain(amount, transform().position())); }

void FallingProp::take_damage(const DamageEvent& blow) {
  if (falling || !real_blow(blow)) return;
  hit_points -= blow.amount;
  if (hit_points <= 0.0f) fall();
}

// Can also be called directly, without any damage. The body may sit on a parent, in which case
// that whole parent is released.
void FallingProp::fall() {
  if (falling) return;
  falling = true;
  if (auto* body = object().get_in_parents<RigidBody>()) {
    body->set_kinematic(false);
    body->set_use_gravity(true);
  }
}

// The order decides when several components share an object: breaking comes before exploding, and
// falling comes last. Disabled ones are passed over. A Mine rules out the falling prop but not the
// two before it, and nullptr means none applies.
DamageReceiver* blast_prop_receiver(Object& prop) {
  if (auto* breakable = prop.get<BreakableProp>(); breakable && breakable->enabled()) return breakable;
  if (auto* explosive = prop.get<ExplosiveProp>(); explosive && explosive->enabled()) return explosive;
  if (prop.get<Mine>()) return nullptr;
  if (auto* falling = prop.get<FallingProp>(); falling && falling->enabled()) return falling;
  return nullptr;
}

}  // namespace eng
