#pragma once
// The places where a game changes how the shooter kit and the touch-controls kit behave.
// The kits call the ShooterHooks object of their launch at these named points; each default is
// the kit's own behaviour, so the kits work as a plain shooter with no game installed. A game
// derives from ShooterHooks, overrides the points it changes, and installs one instance in
// each launch's engine (install_shooter_hooks), where it is an optional service: a launch
// without one plays by the kit defaults. No game rule lives inside platform/.

#include <memory>

#include <glm/glm.hpp>

namespace eng {

class AmmoGrant;
class CameraRig;
class Collider;
class Engine;
class HealthReadout;
class Mine;
class NpcDamage;
class Object;
class PainFlash;
class TouchJoystick;
class Weapon;
class WeaponEffects;
struct RayHit;

class ShooterHooks {
 public:
  virtual ~ShooterHooks() = default;

  // Points that return bool replace the kit's own work there: true means the game has done
  // it, false (the default) lets the kit go on as a plain shooter would.

  // ---- ammunition grants (the pick-up component on each weapon object) ----
  // The grant's start step, after it has linked itself to the player's weapon of its number.
  virtual void grant_started(AmmoGrant&) {}
  // The grant's add-ammunition operation. The kit's own: top the linked weapon's reserve up
  // by the grant's amount, capped at the maximum, with the pick-up or the full sound.
  virtual bool add_ammunition(AmmoGrant&) { return false; }
  // The grant's object became enabled (its weapon was selected).
  virtual void grant_enabled(AmmoGrant&) {}

  // ---- weapons ----
  // After the enabled weapon's own frame work (firing, reloading, its ammunition read-out).
  virtual void weapon_frame(Weapon&) {}
  // The colour of the paint the player's weapon effects show (bursts, marks, blasts; each
  // effect keeps its own alpha). The kit's own: the effects component's `paint_color`.
  virtual glm::vec4 effect_color(WeaponEffects&, glm::vec4 kit_color) { return kit_color; }
  // One hit of a shot, after the kit's handling by the hit object's layer (pushes, props).
  // `first_cast` is false for hits of a shot's repeated cast. The kit's own: hand the damage
  // to the hit object's damage receiver, show the impact effect, mark solid geometry.
  virtual bool bullet_hit(Weapon&, const RayHit&, bool /*first_cast*/) { return false; }

  // ---- NPCs ----
  // Before an NPC damage component's frame work.
  virtual void npc_damage_frame(NpcDamage&) {}
  // An NPC's hit points reached zero. The kit's own: ragdoll, or removal after the death delay.
  virtual bool npc_died(NpcDamage&) { return false; }

  // ---- mines ----
  // A detonating mine's blast reached `target`, a collider on the NPC layer with a clear line
  // to the mine. The kit's own: hand the mine's damage to the target's damage receivers.
  virtual bool mine_hit_npc(Mine&, Collider& /*target*/) { return false; }

  // ---- the player ----
  // Whether the use ray resting on `object` shows the pick-up reticle and a use press sends it
  // the pick-up and activate messages; `kit_answer` is the kit's own (tagged "Usable").
  virtual bool is_usable(const Object&, bool kit_answer) { return kit_answer; }
  // The health read-out's start and frame work. The kit's own: a number.
  virtual bool health_started(HealthReadout&) { return false; }
  virtual bool health_frame(HealthReadout&) { return false; }
  // The colour (with alpha) a pain flash uses; `requested` is what the kit asked for.
  virtual glm::vec4 pain_flash_color(PainFlash&, glm::vec4 requested) { return requested; }
  // The start of the main camera controller's frame step.
  virtual void camera_frame_begin(CameraRig&) {}

  // ---- touch controls ----
  // Each frame in which the on-screen joystick is pressed.
  virtual void joystick_pressed(TouchJoystick&) {}
};

// The hooks of `engine`'s launch: those installed in it, else the kit defaults.
ShooterHooks& shooter_hooks(const Engine& engine);
// Those of the current launch (eng::engine()).
ShooterHooks& shooter_hooks();
// Installs hooks for the launch of `engine`, which owns them (they go with it); nullptr
// restores the kit defaults.
void install_shooter_hooks(Engine& engine, std::shared_ptr<ShooterHooks> hooks);
// The same with hooks the caller owns and keeps alive while the launch runs (a test's).
void install_shooter_hooks(Engine& engine, ShooterHooks* hooks);
// The same for the current launch.
void install_shooter_hooks(ShooterHooks* hooks);

}  // namespace eng
