#pragma once
// The places where a game changes how the shooter kit and the touch-controls kit behave.
// The kits call the one installed ShooterHooks object at these named points; each default is
// the kit's own behaviour, so the kits work as a plain shooter with no game installed. A game
// derives from ShooterHooks, overrides the points it changes, and installs one instance at
// start-up (install_shooter_hooks). No game rule lives inside platform/.

#include <glm/glm.hpp>

namespace eng {

class AmmoGrant;
class CameraRig;
class Collider;
class HealthReadout;
class Mine;
class NpcDamage;
class Object;
class PainFlash;
class TouchJoystick;
class Weapon;
struct RayHit;

class ShooterHooks {
 public:
  virtual ~ShooterHooks() = default;

  // ---- ammunition grants (the pick-up component on each weapon object) ----
  // The grant's start step, after it has linked itself to the player's weapon of its number.
  virtual void grant_started(AmmoGrant& grant);
  // The grant's add-ammunition operation; the default tops the linked weapon's reserve up by
  // the grant's amount, capped at the maximum, with the pick-up or full sound.
  virtual void add_ammunition(AmmoGrant& grant);
  // The grant's object became enabled (the weapon was selected).
  virtual void grant_enabled(AmmoGrant& grant);

  // ---- weapons ----
  // After the enabled weapon's own frame work (firing, reloading, its ammunition read-out).
  virtual void weapon_frame(Weapon& weapon);
  // One hit of a shot, after the kit's handling by the hit object's layer (pushes, props).
  // `first_cast` is false for hits of a shot's repeated cast. The default damages the hit
  // object's damage receiver, shows the impact effect and leaves a mark on solid geometry.
  virtual void bullet_hit(Weapon& weapon, const RayHit& hit, bool first_cast);

  // ---- NPCs ----
  // Before an NPC damage component's frame work.
  virtual void npc_damage_frame(NpcDamage& npc);
  // An NPC's hit points reached zero. Return true when the game has carried out the death;
  // false lets the kit die its own way (ragdoll, or removal after the death delay).
  virtual bool npc_died(NpcDamage& npc);

  // ---- mines ----
  // A detonating mine's blast reached `target`, a collider on the NPC layer with a clear line
  // to the mine. The default hands the mine's damage to the target's damage receivers.
  virtual void mine_hit_npc(Mine& mine, Collider& target);

  // ---- the player ----
  // Whether the use ray resting on `object` shows the pick-up reticle and a use press sends it
  // the pick-up and activate messages. Default: the object is tagged "Usable".
  virtual bool is_usable(const Object& object);
  // The health read-out's start and frame work. Return true when the game drew it instead
  // (the kit then draws nothing).
  virtual bool health_started(HealthReadout& readout);
  virtual bool health_frame(HealthReadout& readout);
  // The colour a pain flash uses; `requested` is what the kit asked for.
  virtual glm::vec4 pain_flash_color(PainFlash& flash, glm::vec4 requested);
  // The start of the main camera controller's frame step.
  virtual void camera_frame_begin(CameraRig& rig);

  // ---- touch controls ----
  // Each frame in which the on-screen joystick is pressed.
  virtual void joystick_pressed(TouchJoystick& joystick);
};

// The installed hooks (the kit defaults until a game installs its own). The caller keeps the
// object alive; installing nullptr restores the defaults.
ShooterHooks& shooter_hooks();
void install_shooter_hooks(ShooterHooks* hooks);

}  // namespace eng
