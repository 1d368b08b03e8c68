/*
 * Keeps an NPC's hit points and carries out its death. Blows, including those from ApplyDamage, go
 * through take_damage, which either starts a flinch and tells the NpcBrain, or hands a fatal blow
 * to die. Dying sets dead_, takes the NPC out of the registry and roster, switches off its
 * navigation, AI and marker, frees the ragdoll and queues the object for removal. A game hook may
 * take over everything after the death sound. Per-frame work is the hook call and the fading
 * flinch.
 */
#include "platform/shooter_kit/npc_damage.h"

#include <cmath>

#include "platform/animation/state_animator.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_registry.h"

namespace eng {

ENG_DESCRIBE(NpcDamage, b) {
  b.field(ENG_NAME(hit_points))
      .field(ENG_NAME(death_delay))
      .field(ENG_NAME(ragdoll_bodies))
      .field(ENG_NAME(audio))
      .field(ENG_NAME(hurt_sound))
      .field(ENG_NAME(death_sound))
      .field(ENG_NAME(flinch_part))
      .field(ENG_NAME(roster));
  // The setter ignores its value, so writing "dead" neither kills nor revives.
  b.property<bool>(
      "dead", [](const NpcDamage& d) { return d.dead(); }, [](NpcDamage&, bool) {});
  b.method(ENG_NAME(ApplyDamage));
  // The comparisons are negated so that NaN is refused as well.
  b.check([](const NpcDamage& d) -> SetupFault {
    if (!(d.hit_points > 0.0f)) return {"hit_points", "an NPC needs hit points above 0"};
    if (!(d.death_delay >= 0.0f)) return {"death_delay", "must be 0 or more seconds"};
    for (size_t i = 0; i < d.ragdoll_bodies.size(); ++i)
      if (!d.ragdoll_bodies[i]) return {"ragdoll_bodies", "element " + std::to_string(i) + " names no rigid body"};
    return {};
  });
}

namespace {
constexpr float kFlinchSeconds = 0.25f;
constexpr float kFlinchDegrees = 14.0f;
}  // namespace

void NpcDamage::on_create() {
  if (!audio) audio.reset(object().get<SoundSource>());
  // Kinematic until death, so physics does not pull the living body apart; go_limp releases it.
  for (const auto& body : ragdoll_bodies)
    if (body && has_ragdoll()) body->set_kinematic(true);
  if (flinch_part) flinch_rest_ = flinch_part->transform().local_rotation();
}

void NpcDamage::on_enable() {
  // A dead NPC enabled again stays out of the registry, so it is not offered as a target.
  if (!dead_) NpcRegistry::of(engine()).add(*this);
}

void NpcDamage::on_disable() {
  if (auto* r = engine().service<NpcRegistry>()) r->remove(*this);
}

void NpcDamage::on_destroy() {
  if (auto* r = engine().service<NpcRegistry>()) r->remove(*this);
  if (roster) roster->remove(object());
}

void NpcDamage::join_roster(NpcRoster& owner) {
  roster.reset(&owner);
  owner.add(object());
}

void NpcDamage::ApplyDamage(float amount) {
  DamageEvent blow;
  blow.amount = amount;
  blow.attacker_position = transform().position();
  take_damage(blow);
}

void NpcDamage::take_damage(const DamageEvent& blow) {
  // Zero, negative, NaN and infinite amounts are dropped, so a blow cannot heal or leave
  // hit_points unusable.
  if (dead_ || !(blow.amount > 0.0f) || !std::isfinite(blow.amount)) return;
  hit_points -= blow.amount;
  last_blow_ = blow;
  last_hit_time_ = engine().time().time();
  if (hit_points <= 0.0f) {
    hit_points = 0.0f;
    die(blow);
    return;
  }
  flinch_ = 1.0f;
  if (auto* brain = object().get<NpcBrain>(); brain && brain->live()) brain->hurt_by(blow);
  if (hurt_sound && audio && audio->live()) audio->play_once(hurt_sound, 0.8f);
}

void NpcDamage::die(const DamageEvent& blow) {
  // Set before the hook runs, so a further blow dealt from there is ignored and death happens
  // once.
  dead_ = true;
  flinch_ = 0.0f;
  if (flinch_part) flinch_part->transform().set_local_rotation(flinch_rest_);
  if (death_sound && audio && audio->live()) audio->play_once(death_sound, 0.9f);
  // When the hook returns true, the steps below are skipped, including the removal of the object.
  if (shooter_hooks(engine()).npc_died(*this)) return;
  leave_the_fight();
  // The brain is disabled by now and will not clear its own animation flags.
  if (auto* animator = object().get<StateAnimator>()) {
    for (const char* moving : {"Walk", "Run", "Attacking"})
      if (animator->has_parameter(moving)) animator->set_bool(moving, false);
    if (animator->has_parameter("Idle")) animator->set_bool("Idle", true);
  }
  if (has_ragdoll()) go_limp(blow);
  remove_after_delay();
}

void NpcDamage::leave_the_fight() {
  if (auto* r = engine().service<NpcRegistry>()) r->remove(*this);
  if (roster) roster->remove(object());
  if (auto* agent = object().get<NavAgent>()) {
    agent->stop();
    agent->set_enabled(false);
  }
  if (auto* brain = object().get<NpcBrain>()) {
    brain->stop_routines();
    brain->cancel_all_calls();
    brain->set_enabled(false);
  }
  if (auto* attack = object().get<NpcAttack>()) attack->set_enabled(false);
}

void NpcDamage::go_limp(const DamageEvent& blow) {
  for (const auto& ref : ragdoll_bodies) {
    RigidBody* body = ref.get();
    if (!body) continue;
    // Released before the push, since a kinematic body does not respond to impulses.
    body->set_kinematic(false);
    if (blow.hit_body == body && blow.body_force > 0.0f) {
      glm::vec3 push = blow.direction;
      // A direction of almost no length cannot be normalized, so such a blow adds no push.
      if (glm::length(push) > 1e-4f) body->add_impulse(glm::normalize(push) * blow.body_force);
    }
  }
  if (blow.explosion)
    for (const auto& ref : ragdoll_bodies)
      if (RigidBody* body = ref.get())
        body->add_explosion_force(blow.amount * 0.1f, blow.attacker_position, 10.0f, 1.0f);
}

void NpcDamage::remove_after_delay() { engine().remove(&object(), death_delay > 0.0f ? death_delay : 0.0f); }

void NpcDamage::on_frame() {
  shooter_hooks(engine()).npc_damage_frame(*this);
  if (flinch_ > 0.0f && flinch_part) {
    // Falls from 1 to 0 in 0.25 s. The sine makes the tilt 0 at 1, the full 14 degrees at 0.5 and
    // 0 again at 0, so the part ends at rest; a new hit starts it over.
    flinch_ = std::max(0.0f, flinch_ - engine().time().delta() / kFlinchSeconds);
    const float angle = glm::radians(kFlinchDegrees) * std::sin(flinch_ * 3.1415927f);
    flinch_part->transform().set_local_rotation(flinch_rest_ * glm::angleAxis(-angle, glm::vec3(1, 0, 0)));
  }
}

}  // namespace eng
