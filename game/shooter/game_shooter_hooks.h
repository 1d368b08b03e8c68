#pragma once
// Every rule of this game inside the shooter kit and the touch-controls kit, in one place:
// the thirteen points where the paintball game changes how the kits behave.
//   1 grant_started      ammunition for bought weapons at arena start ("isWeapon4Purchased"
//                        written first, every time)
//   2 add_ammunition     the kit's top-up with a debug line when the amount fits whole
//   3 grant_enabled      GuiController.gunName names the weapon in hand
//   4 weapon_frame       GuiController.gunBulletLeft / gunAmmo while time runs
//   5 bullet_hit         shots on enemies ("Flash", or a body part of one such as its head):
//                        damage, hit count, one impact a shot, no paint mark on an enemy;
//                        first cast only
//   6 npc_died           death without ragdoll: the "Shame" pose, removal after the delay
//   7 npc_damage_frame   NPCs fall silent at game over
//   8 mine_hit_npc       the bomb spares non-enemy NPCs unless MineDefuse.rand rounds to 2
//   9 is_usable          a "BombDefuse" bomb counts as usable
//  10 health_*           the health bar is the fill of "healthImage" (none in the tutorial)
//  11 pain_flash_color   the pain flash in the player's paint colour ("GetColor")
//     effect_color       and so are the paint bursts and marks of the player's shots: the
//                        colour the splats on enemies take (the Painter's table)
//  12 camera_frame_begin civilians near the view run to "innerPlayerPos"
//  13 joystick_pressed   the stick's `joystickTouched` flag rises 2 s after a press
// The shooter module installs one instance at start-up (shooter_module.h).

#include "platform/kit_hooks/shooter_hooks.h"

namespace game {

class GameShooterHooks : public eng::ShooterHooks {
 public:
  // Hook 1: the weapon objects whose grant a weapon purchase fills are the `grant` column of
  // the weapon tab's rows in game/common/weapon_catalogue.h.

  // Hook 8: whether a non-enemy NPC takes the bomb's blast for this MineDefuse.rand
  // (rounded to the nearest integer, halves to even, equal to 2).
  static bool blast_spares_no_one(float mine_defuse_rand);
  // Hook 10: the health bar's fill for `health` hit points.
  static float health_fill(float health, bool show_negative);
  // Hook 12: whether a civilian probe this far from the camera (x and y only) sets off a run.
  static bool near_enough_to_run(float dx, float dy) { return dx * dx + dy * dy < 100.0f; }

  void grant_started(eng::AmmoGrant& grant) override;
  bool add_ammunition(eng::AmmoGrant& grant) override;
  void grant_enabled(eng::AmmoGrant& grant) override;
  void weapon_frame(eng::Weapon& weapon) override;
  bool bullet_hit(eng::Weapon& weapon, const eng::RayHit& hit, bool first_cast) override;
  void npc_damage_frame(eng::NpcDamage& npc) override;
  bool npc_died(eng::NpcDamage& npc) override;
  bool mine_hit_npc(eng::Mine& mine, eng::Collider& target) override;
  bool is_usable(const eng::Object& object, bool kit_answer) override;
  bool health_started(eng::HealthReadout& readout) override;
  bool health_frame(eng::HealthReadout& readout) override;
  glm::vec4 pain_flash_color(eng::PainFlash& flash, glm::vec4 requested) override;
  glm::vec4 effect_color(eng::WeaponEffects& effects, glm::vec4 kit_color) override;
  void camera_frame_begin(eng::CameraRig& rig) override;
  void joystick_pressed(eng::TouchJoystick& joystick) override;
};

}  // namespace game
