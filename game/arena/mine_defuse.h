#pragma once
// A bomb of an arena, made of two objects that each carry this behaviour: the root (the
// visible bomb the player aims at, with the shooter kit's mine beside it) and its child
// "MineRadiusCollider", a trigger sphere - the zone. While anything stays in the zone the
// countdown runs, one step per stay notification; while the player also aims at the bomb
// (the crosshair shows the pick-up reticle) the defusal runs too. Defused at exactly 0, the
// bomb is removed and counted; a countdown reaching exactly 0 sets off the kit mine's
// "Detonate". Damage on the root (ApplyDamage) blows it up at once and then removes it.
// In the scene "Only_de_aztec" every bomb also drives two percentage texts and fill bars.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/physics/physics_query.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon_effects.h"
#include "platform/ui/image_widget.h"

namespace game {

class MineDefuse : public eng::Behaviour {
  ENG_CLASS(MineDefuse, eng::Behaviour)

 public:
  // Redrawn in [1, 4] whenever anything enters any bomb's trigger; read by the shooter kit's
  // mine blast.
  static float rand;
  static bool bombCheck;

  // The player's weapon effects, which show the explosion (found at start).
  eng::Ref<eng::WeaponEffects> WeaponEffectsComponent;
  float explosionDamage = 200.0f;
  float damageDelay = 0.2f;  // seconds between the explosion effect and the damage
  float blastForce = 15.0f;  // push per unit of mass
  std::shared_ptr<eng::SoundClip> explosionFX;
  std::shared_ptr<eng::SoundClip> beepFx;
  float radius = 0.0f;  // on the root: the zone's radius, read at start
  bool isRadiusCollider = false;
  int32_t blastMask = -1;    // layers the blast searches and line-tests against (bit i: layer i)
  int32_t initPosMask = -1;  // layers the ground-alignment ray may hit
  eng::Ref<eng::Object> myTransform;
  bool audioPlayed = false;
  bool detonated = false;
  bool triggered = false;
  bool inPosition = false;
  glm::vec3 explodePos{0.0f};
  float speed = 0.05f;
  float defuseCounter = 400.0f;         // defuse work left, in zone notifications
  float explodeCounter = 1000.0f;       // countdown left, in zone notifications
  eng::Ref<eng::ShooterPlayer> Player;  // the main camera's player (found at start)
  eng::Ref<eng::ImageWidget> bombDefuseFilling;
  eng::Ref<eng::ImageWidget> bombBlastFilling;
  // Outputs of the blast's line test and of the ground-alignment ray.
  std::optional<eng::RayHit> hit;
  std::optional<eng::RayHit> hitInit;

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_trigger_enter(eng::Collider& other) override;
  void on_trigger_stay(eng::Collider& other) override;
  void on_trigger_exit(eng::Collider& other) override;

  // Blows the bomb up at once (on the root, once); the amount is ignored.
  void ApplyDamage(float damage);
  // The blast: effect and sound, then damage and pushes to what has a clear line to the bomb.
  eng::Routine Detonate();
  // After a damage blast: waits for the sound, frees what was stuck to the bomb, removes it.
  eng::Routine DetectDestroyed();

 private:
  void align_to_ground();
  void count_down(eng::Collider& other);
  void show_readouts();
  bool player_aims_at_bomb() const;
  void blast_target(eng::Collider& target, eng::Object& root);
  eng::Object& root() const;
  // What the bomb asks of the shooter kit.
  static void start_kit_mine(eng::Object& bomb);
  void find_player();
  void play_explosion_effect(glm::vec3 position);
  static void damage_npc(eng::Object& npc, const eng::DamageEvent& blow);
  static void damage_prop(eng::Object& prop, float amount);
};

}  // namespace game
