/*
 * Hands every component class of the shooter kit to the engine's class registry in one call. The
 * includes above the function exist to declare the classes it lists, so a new component needs both
 * its header here and a line in the list. The function keeps no state and returns nothing, and it
 * creates no components itself.
 */
#include "platform/shooter_kit/shooter_kit_module.h"

#include "platform/shooter_kit/aim_assist.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/caption_strip.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/fading_decal.h"
#include "platform/shooter_kit/grenade.h"
#include "platform/shooter_kit/health_readout.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/object_pool.h"
#include "platform/shooter_kit/pain_flash.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/stuck_projectile.h"
#include "platform/shooter_kit/threat_markers.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/shooter_kit/weapon_effects.h"

namespace eng {

void register_shooter_kit_module() {
  // The base class goes in ahead of the classes that derive from it, among them ShooterPlayer and
  // the three props at the end of the list. Keep a new damage receiver below this line to hold to
  // that order.
  register_class<DamageReceiver>();
  register_class<ShooterPlayer>();
  register_class<ShooterInput>();
  register_class<PlayerMotion>();
  register_class<CameraRig>();
  register_class<Weapon>();
  register_class<AmmoGrant>();
  register_class<WeaponEffects>();
  register_class<ObjectPool>();
  register_class<FadingDecal>();
  register_class<Grenade>();
  register_class<StuckProjectile>();
  register_class<ThreatMarkers>();
  register_class<CaptionStrip>();
  register_class<AimAssist>();
  register_class<PainFlash>();
  register_class<HealthReadout>();
  register_class<NpcDamage>();
  register_class<BodyPartDamage>();
  register_class<NpcBrain>();
  register_class<NpcAttack>();
  register_class<PaintTracer>();
  register_class<NavAgent>();
  register_class<NpcRoster>();
  register_class<Mine>();
  register_class<BreakableProp>();
  register_class<ExplosiveProp>();
  register_class<FallingProp>();
}

}  // namespace eng
