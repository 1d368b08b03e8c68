#include "game/shooter/game_shooter_hooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/arena/mine_defuse.h"
#include "game/common/enemy_hit.h"
#include "game/match/gui_controller.h"
#include "game/paint/painter.h"
#include "game/shop/paint_color.h"
#include "game/shop/paint_rules.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "names/weapon_catalogue.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_query.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/health_readout.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/pain_flash.h"
#include "platform/shooter_kit/shooter_layers.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/shooter_kit/weapon_effects.h"
#include "platform/store/store_access.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/ui/image_widget.h"

namespace game {

namespace {

// Hook 8: the bomb's own rule for NPCs that are not enemies.
constexpr int kSparedUnlessRandIs = 2;
// Hook 10: hit points that fill the bar.
constexpr float kFullHealth = 100.0f;
// Hook 12: how fast a civilian closes on the player (fraction of the way per second), and how
// close it comes before it is taken away (world units, after 1 s).
constexpr float kRunFraction = 0.85f;
constexpr float kReachedDistance = 0.5f;
constexpr float kRemoveAfterReach = 1.0f;
// Hook 13: seconds from a press of the stick to its touched flag.
constexpr float kTouchedAfter = 2.0f;

eng::DamageEvent mine_blow(const eng::Mine& mine) {
  eng::DamageEvent blow;
  blow.amount = mine.explosion_damage;
  blow.attacker_position = mine.transform().position();
  blow.explosion = true;
  return blow;
}

bool in_tutorial() { return eng::engine().scene_name().find(names::kTutorialScene) != std::string::npos; }

}  // namespace

bool GameShooterHooks::blast_spares_no_one(float mine_defuse_rand) {
  // nearbyint rounds in the current mode, round-to-nearest-even by default: 2.5 and 1.5 give 2.
  return std::nearbyint(mine_defuse_rand) == static_cast<float>(kSparedUnlessRandIs);
}

float GameShooterHooks::health_fill(float health, bool show_negative) {
  float fill = health / kFullHealth;
  if (health < 0.0f && !show_negative) fill = 0.0f;
  return std::clamp(fill, 0.0f, 1.0f);
}

// ---- 1 to 3: ammunition grants ----

void GameShooterHooks::grant_started(eng::AmmoGrant& grant) {
  eng::Store& store = eng::store();
  store.set_int(keys::purchased(keys::kWeapon, 4), 1);
  const std::string& name = grant.object().name();
  for (const catalogue::WeaponItem& item : catalogue::kWeaponItems) {
    if (item.grant && name == item.grant && store.get_int(keys::purchased(item.tab, item.slot)) == 1) {
      grant.add_ammunition();
      break;
    }
  }
}

bool GameShooterHooks::add_ammunition(eng::AmmoGrant& grant) {
  // The kit's top-up already clamps at the maximum; the game adds a line when the whole
  // amount goes in.
  if (const eng::Weapon* w = grant.weapon.get()) {
    if (w->reserve < w->max_reserve && w->reserve + grant.amount <= w->max_reserve)
      eng::log_info("ammunition added to " + grant.object().name() + ": " + std::to_string(grant.amount) +
                    " (reserve " + std::to_string(w->reserve + grant.amount) + ")");
  }
  grant.kit_add_ammunition();
  return true;
}

void GameShooterHooks::grant_enabled(eng::AmmoGrant& grant) { GuiController::gunName = grant.object().name(); }

// ---- 4 and 5: weapons ----

void GameShooterHooks::weapon_frame(eng::Weapon& weapon) {
  if (!(eng::engine().time().scale() > 0.0f)) return;
  if (weapon.is_melee() || weapon.unarmed) return;
  GuiController::gunBulletLeft = weapon.magazine;
  GuiController::gunAmmo = weapon.reserve;
}

bool GameShooterHooks::bullet_hit(eng::Weapon& weapon, const eng::RayHit& hit, bool first_cast) {
  if (!first_cast || !hit.object) return false;  // a repeated cast goes the kit's own way
  eng::ShooterPlayer* player = weapon.player();
  eng::WeaponEffects* effects = player ? player->effects() : nullptr;
  const bool melee = weapon.is_melee() || weapon.melee_active;
  if (enemy_hit(*hit.object)) {
    // A body part passes the blow on to its enemy by the kit's own rule (a head doubles it).
    if (eng::DamageReceiver* receiver = eng::damage_receiver_above(*hit.object)) {
      eng::DamageEvent blow;
      blow.amount = static_cast<float>(weapon.damage);
      blow.attacker_position = weapon.transform().position();
      receiver->take_damage(blow);
    }
    ++weapon.hit_count;
    if (weapon.hit_count == 1 && effects) effects->impact(hit.point, hit.normal, melee, hit.object);
    return true;
  }
  // Not an enemy. Props (off the NPC layer) still break, fall or explode as the kit has them
  // do; team-mates and bystanders take no paint from the player.
  if (hit.object->layer() != eng::kNpcLayer) {
    if (eng::DamageReceiver* receiver = eng::damage_receiver_above(*hit.object)) {
      eng::DamageEvent blow;
      blow.amount = static_cast<float>(weapon.damage);
      blow.direction = glm::vec3(0.0f);
      blow.attacker_position = weapon.transform().position();
      blow.attacker = player ? &player->object() : nullptr;
      blow.from_player = true;
      blow.melee = melee;
      receiver->take_damage(blow);
    }
  }
  if (effects) {
    effects->impact(hit.point, hit.normal, melee, hit.object);
    if (hit.collider && !hit.collider->is_trigger()) effects->bullet_mark(hit);
  }
  return true;
}

// ---- 6 to 8: NPCs ----

void GameShooterHooks::npc_damage_frame(eng::NpcDamage& npc) {
  if (!GuiController::gameOver) return;
  if (auto* audio = npc.object().get<eng::SoundSource>()) audio->set_enabled(false);
}

bool GameShooterHooks::npc_died(eng::NpcDamage& npc) {
  if (npc.has_ragdoll()) return false;
  npc.leave_the_fight();
  eng::Object& body = npc.object();
  eng::Object* posed = &body;
  if (body.name().find("Soldier") != std::string::npos)
    posed = body.children().empty() ? nullptr : body.children().front();
  if (auto* animator = posed ? posed->get<eng::StateAnimator>() : nullptr) {
    animator->set_bool("Attacking", false);
    animator->set_bool("Idle", false);
    animator->set_bool("Shame", true);
  }
  npc.remove_after_delay();
  return true;
}

bool GameShooterHooks::mine_hit_npc(eng::Mine& mine, eng::Collider& target) {
  eng::Object& o = target.object();
  if (o.tag() != names::kEnemyTag && !blast_spares_no_one(MineDefuse::rand)) return true;
  const eng::DamageEvent blow = mine_blow(mine);
  if (auto* npc = o.get<eng::NpcDamage>()) npc->take_damage(blow);
  if (auto* part = o.get<eng::BodyPartDamage>()) part->take_damage(blow);
  return true;
}

// ---- 9 to 12: the player ----

bool GameShooterHooks::is_usable(const eng::Object& object, bool kit_answer) {
  return kit_answer || object.tag() == names::kBombTag;
}

bool GameShooterHooks::health_started(eng::HealthReadout& readout) {
  if (in_tutorial()) return true;
  if (eng::Object* bar = eng::engine().find(names::kHealthImage)) readout.bar = bar->get<eng::ImageWidget>();
  return true;
}

bool GameShooterHooks::health_frame(eng::HealthReadout& readout) {
  if (in_tutorial()) return true;
  const float health = readout.health();
  const int32_t width = readout.screen_width();
  if (health == readout.shown_health && width == readout.shown_width) return true;
  if (eng::ImageWidget* bar = readout.bar.get()) bar->set_fill_amount(health_fill(health, readout.show_negative));
  readout.shown_health = health;
  readout.shown_width = width;
  return true;
}

glm::vec4 GameShooterHooks::pain_flash_color(eng::PainFlash& flash, glm::vec4 requested) {
  const auto* table = flash.object().get<PaintColor>();
  const auto chosen = table ? shop::paint_colour(table->colors, eng::store().get_int(keys::kGetColor)) : std::nullopt;
  if (!chosen) return requested;  // no table, or no entry at the chosen index
  glm::vec4 c = *chosen;
  c.a = std::clamp(c.a, 0.0f, 1.0f);
  return c;
}

glm::vec4 GameShooterHooks::effect_color(eng::WeaponEffects& effects, glm::vec4 kit_color) {
  // The painter on the player's camera holds the paint colour table the splats on enemies
  // are drawn from; the shots' other paint takes the same entry (the kit keeps each effect's
  // own alpha).
  const auto* painter = effects.object().get_in_children<Painter>(true);
  const auto chosen =
      painter ? shop::paint_colour(painter->colors, eng::store().get_int(keys::kGetColor)) : std::nullopt;
  return chosen.value_or(kit_color);
}

void GameShooterHooks::camera_frame_begin(eng::CameraRig& rig) {
  eng::Engine& e = eng::engine();
  const glm::vec3 eye = rig.transform().position();
  const float dt = e.time().delta();
  // Removals wait for the end of the frame, so the two tag lists hold still meanwhile.
  const std::vector<eng::Object*> probes = e.find_all_tagged(names::kCivilianProbeTag);
  const std::vector<eng::Object*> civilians = e.find_all_tagged(names::kCivilianTag);
  eng::Object* goal = e.find(names::kInnerPlayerPos);
  for (size_t k = 0; k < probes.size(); ++k) {
    eng::Object* probe = probes[k];
    const auto* look = probe ? probe->get<eng::Renderer>() : nullptr;
    if (!look || !look->visible_to_some_camera()) continue;
    const glm::vec3 p = probe->transform().position();
    if (!near_enough_to_run(p.x - eye.x, p.y - eye.y)) continue;
    if (k >= civilians.size() || !goal) continue;
    eng::Object* civilian = civilians[k];
    // An unknown clip is logged by play(); the civilian runs unanimated.
    if (auto* clips = civilian->get<eng::ClipPlayer>()) static_cast<void>(clips->play("run"));
    eng::Transform& t = civilian->transform();
    const eng::Transform& to = goal->transform();
    const float f = dt * kRunFraction;
    t.look_at(to.position());
    t.set_position(glm::mix(t.position(), to.position(), f));
    t.set_rotation(glm::slerp(t.rotation(), to.rotation(), f));
    if (glm::distance(t.position(), to.position()) < kReachedDistance) e.remove(civilian, kRemoveAfterReach);
  }
}

// ---- 13: touch controls ----

void GameShooterHooks::joystick_pressed(eng::TouchJoystick& joystick) {
  joystick.call_later(&eng::TouchJoystick::touchCheck, kTouchedAfter);
}

}  // namespace game
