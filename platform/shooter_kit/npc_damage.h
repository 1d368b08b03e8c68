#pragma once
// The body of an NPC (enemy or team-mate): its hit points and what happens when they run
// out. Every blow lowers them (and makes the NPC flinch and turn to where it came from); at
// zero the NPC dies: the game's death rule when one is installed (ShooterHooks::npc_died),
// else the kit's own - it leaves the NPC registry and its owner's roster, stops walking,
// thinking and shooting, and then either falls as a ragdoll (two or more ragdoll bodies) or
// stands still; either way the object is removed after the death delay.

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.h"
#include "platform/shooter_kit/damage.h"

namespace eng {

class NpcRoster;
class RigidBody;
class SoundClip;
class SoundSource;

class NpcDamage : public DamageReceiver {
  ENG_CLASS(NpcDamage, DamageReceiver)

 public:
  float hit_points = 100.0f;  // ("hit_points")
  float death_delay = 0.0f;   // seconds from death to removal ("death_delay")
  // The ragdoll's bodies, kinematic while alive ("ragdoll_bodies"); two or more make a ragdoll.
  std::vector<Ref<RigidBody>> ragdoll_bodies;
  Ref<SoundSource> audio;                  // found on the object when not set ("audio")
  std::shared_ptr<SoundClip> hurt_sound;   // ("hurt_sound")
  std::shared_ptr<SoundClip> death_sound;  // ("death_sound")
  Ref<Object> flinch_part;                 // tipped back for a moment by each hit, e.g. the model ("flinch_part")
  Ref<NpcRoster> roster;                   // the owner list it belongs to, if any ("roster")

  void take_damage(const DamageEvent& blow) override;
  // Damage with no further detail (a script or a button binding).
  void ApplyDamage(float amount);

  bool dead() const { return dead_; }
  bool has_ragdoll() const { return ragdoll_bodies.size() >= 2; }
  // The last blow taken (its attacker position tells the AI where it came from), and when.
  const DamageEvent& last_blow() const { return last_blow_; }
  double last_hit_time() const { return last_hit_time_; }

  // Joins an owner's list; the NPC leaves it when it dies or is removed.
  void join_roster(NpcRoster& owner);

  // The kit's own death, the steps of which the game can reuse: leave the registry and the
  // roster; stop the agent, the AI's routines, the AI and the attack.
  void leave_the_fight();
  // Lets the ragdoll bodies fall (no longer kinematic), pushed by the blow.
  void go_limp(const DamageEvent& blow);
  // Removes the object after the death delay.
  void remove_after_delay();

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  void die(const DamageEvent& blow);
  bool dead_ = false;
  DamageEvent last_blow_;
  double last_hit_time_ = -1.0;
  float flinch_ = 0.0f;  // 1 just after a hit, down to 0
  glm::quat flinch_rest_{1, 0, 0, 0};
};

}  // namespace eng
