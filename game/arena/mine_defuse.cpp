#include "game/arena/mine_defuse.h"

#include <glm/gtc/quaternion.hpp>

#include "game/arena/arena_rules.h"
#include "game/match/gui_controller.h"
#include "names/scene_names.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_call.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/shooter_layers.h"
#include "platform/shooter_kit/stuck_projectile.h"
#include "platform/ui/text_widget.h"

namespace game {

float MineDefuse::rand = 0.0f;
bool MineDefuse::bombCheck = false;

namespace {
constexpr const char* kZoneName = "MineRadiusCollider";
constexpr const char* kPickUpReticle = "PickUpHand";
constexpr const char* kReadoutScene = "Only_de_aztec";
constexpr const char* kNoDefuseScene = "Only_de_city";
// The beep sounds while the countdown is below this, and stops again below kBeepEnds.
constexpr float kBeepStarts = 300.0f;
constexpr float kBeepEnds = 5.0f;
constexpr float kGroundRayLength = 2.0f;
constexpr float kBlastReach = 1.5f;  // the blast searches 1.5 x the zone radius
constexpr float kBlastLift = 3.0f;   // upward modifier of the push
constexpr float kCleanupPoll = 0.5f;

eng::LayerMask mask_of(int32_t field) { return static_cast<eng::LayerMask>(field); }

// The rotation that carries world up onto `normal`.
glm::quat up_onto(glm::vec3 normal) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 n = glm::normalize(normal);
  const float c = glm::dot(up, n);
  if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 axis = glm::cross(up, n);
  // Half-angle form: (1 + cos, sin * axis), normalised.
  return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

eng::SphereCollider* zone_sphere(eng::Object& root) { return root.get_in_children<eng::SphereCollider>(true); }
}  // namespace

ENG_DESCRIBE(MineDefuse, b) {
  b.field(ENG_NAME(WeaponEffectsComponent))
      .field(ENG_NAME(explosionDamage))
      .field(ENG_NAME(damageDelay))
      .field(ENG_NAME(blastForce))
      .field(ENG_NAME(explosionFX))
      .field(ENG_NAME(beepFx))
      .field(ENG_NAME(radius))
      .field(ENG_NAME(isRadiusCollider))
      .field(ENG_NAME(blastMask))
      .field(ENG_NAME(initPosMask))
      .field(ENG_NAME(myTransform))
      .field(ENG_NAME(audioPlayed))
      .field(ENG_NAME(detonated))
      .field(ENG_NAME(triggered))
      .field(ENG_NAME(inPosition))
      .field(ENG_NAME(explodePos))
      .field(ENG_NAME(speed))
      .field(ENG_NAME(defuseCounter))
      .field(ENG_NAME(explodeCounter))
      .field(ENG_NAME(Player))
      .field(ENG_NAME(bombDefuseFilling))
      .field(ENG_NAME(bombBlastFilling));
  // Detonate and DetectDestroyed are started directly, never by name: the call of "Detonate"
  // by name on the bomb must reach the kit's mine beside this behaviour.
  b.method(ENG_NAME(ApplyDamage));
  b.static_field(ENG_NAME(rand)).static_field(ENG_NAME(bombCheck));
}

eng::Object& MineDefuse::root() const {
  eng::Object* parent = object().parent();
  return isRadiusCollider && parent ? *parent : object();
}

void MineDefuse::on_create() {
  // The beep stays silent until the countdown is low.
  if (object().name() == kZoneName)
    if (auto* beep = object().get<eng::SoundSource>()) beep->set_enabled(false);
}

void MineDefuse::on_start() {
  bombCheck = false;
  find_player();
  myTransform = &object();
  if (isRadiusCollider) return;
  if (eng::SphereCollider* zone = zone_sphere(object())) radius = zone->radius();
  align_to_ground();
}

// The player is the one the main camera's controller names, and its effects play the blast.
void MineDefuse::find_player() {
  eng::Object* camera = engine().find(names::kMainCamera);
  eng::CameraRig* rig = camera ? camera->get<eng::CameraRig>() : nullptr;
  Player = rig ? rig->shooter() : nullptr;
  WeaponEffectsComponent = Player ? Player->effects() : nullptr;
}

void MineDefuse::align_to_ground() {
  auto* physics = engine().service<eng::PhysicsWorld>();
  if (!physics) return;
  eng::Transform& t = transform();
  hitInit = physics->raycast(t.position(), -t.up(), kGroundRayLength, mask_of(initPosMask));
  if (!hitInit) return;
  t.set_rotation(up_onto(hitInit->normal));
  t.set_position(hitInit->point);
}

void MineDefuse::on_trigger_enter(eng::Collider&) { rand = engine().random().range(1.0f, 4.0f); }

void MineDefuse::on_trigger_exit(eng::Collider&) { bombCheck = false; }

void MineDefuse::on_trigger_stay(eng::Collider& other) {
  if (!isRadiusCollider) return;
  bombCheck = true;
  count_down(other);
}

bool MineDefuse::player_aims_at_bomb() const { return Player && Player->current_crosshair_name() == kPickUpReticle; }

void MineDefuse::count_down(eng::Collider& other) {
  const bool is_zone = object().name() == kZoneName;
  explodeCounter -= 1.0f;
  if (engine().scene_name() != kNoDefuseScene && player_aims_at_bomb()) defuseCounter -= 1.0f;
  if (is_zone && explodeCounter < kBeepStarts)
    if (auto* beep = object().get<eng::SoundSource>()) beep->set_enabled(true);
  if (is_zone && explodeCounter < kBeepEnds)
    if (auto* beep = object().get<eng::SoundSource>()) beep->set_enabled(false);

  if (defuseCounter == 0.0f) {
    ++GuiController::bombsDefused;
    if (eng::Object* bomb = object().parent()) engine().remove(bomb);
  }

  // The countdown sets the bomb off only for a solid collider of the player, an NPC or a
  // physical body, and only once.
  const bool qualifies =
      !other.is_trigger() && (other.object().layer() == eng::kPlayerLayer || other.object().layer() == eng::kNpcLayer ||
                              other.attached_body() != nullptr);
  if (explodeCounter != 0.0f || !qualifies || detonated) return;
  detonated = true;
  eng::Object* bomb = object().parent();
  if (bomb)
    if (auto* root_defuse = bomb->get<MineDefuse>()) root_defuse->detonated = true;
  if (auto* sphere = object().get<eng::SphereCollider>()) sphere->set_enabled(false);
  if (bomb) start_kit_mine(*bomb);
}

void MineDefuse::on_frame() { show_readouts(); }

void MineDefuse::show_readouts() {
  eng::Engine& e = engine();
  if (e.scene_name() != kReadoutScene || !e.find_tagged(names::kBombTag)) return;
  eng::Object* defuse_fill = e.find("bombDefuseFilling");
  eng::Object* blast_fill = e.find("bombBlastFilling");
  if (!defuse_fill || !blast_fill) return;
  if (eng::Object* o = e.find("detonateText"))
    if (auto* t = o->get<eng::TextWidget>()) t->text = arena::progress_percent(explodeCounter, arena::kFullCountdown);
  if (eng::Object* o = e.find("defuseText"))
    if (auto* t = o->get<eng::TextWidget>()) t->text = arena::progress_percent(defuseCounter, arena::kFullDefuse);
  bombDefuseFilling = defuse_fill->get<eng::ImageWidget>();
  bombBlastFilling = blast_fill->get<eng::ImageWidget>();
  if (bombDefuseFilling) bombDefuseFilling->set_fill_amount(arena::progress_fill(defuseCounter, arena::kFullDefuse));
  if (bombBlastFilling) bombBlastFilling->set_fill_amount(arena::progress_fill(explodeCounter, arena::kFullCountdown));
}

void MineDefuse::ApplyDamage(float) {
  if (isRadiusCollider || detonated) return;
  detonated = true;
  if (eng::SphereCollider* zone = zone_sphere(object())) zone->set_enabled(false);
  start_routine(Detonate());
  start_routine(DetectDestroyed());
}

eng::Routine MineDefuse::Detonate() {
  eng::Engine& e = engine();
  eng::Object& bomb = root();
  const glm::vec3 centre = bomb.transform().position();
  play_explosion_effect(centre);
  // The bomb's mesh, and the parts that make up its look with it.
  for (auto* mesh : bomb.get_all_in_children<eng::Renderer>(true)) mesh->set_enabled(false);
  if (auto* sound = bomb.get<eng::SoundSource>(); sound && explosionFX) {
    const float scale = e.time().scale();
    sound->set_pitch(e.random().range(0.75f * scale, scale));
    sound->set_clip(explosionFX);
    sound->play();
  }
  audioPlayed = true;

  co_await eng::wait_seconds(damageDelay);

  auto* physics = e.service<eng::PhysicsWorld>();
  if (!physics) co_return;
  const std::vector<eng::Collider*> found = physics->overlap_sphere(centre, kBlastReach * radius, mask_of(blastMask));
  // Colliders taken off during the blast (a target removed by its damage) must not be read.
  std::vector<eng::Ref<eng::Collider>> targets(found.begin(), found.end());
  for (size_t i = 0; i < targets.size(); ++i) {
    eng::Collider* target = targets[i].get();
    if (target && &target->object() != &bomb) {
      hit = physics->linecast(target->transform().position(), centre, mask_of(blastMask));
      const eng::Collider* bomb_collider = bomb.get<eng::Collider>();
      if (hit && hit->collider == bomb_collider) blast_target(*target, bomb);
    }
    if (i + 1 == targets.size())
      if (auto* box = bomb.get<eng::BoxCollider>()) box->set_enabled(false);
  }
}

void MineDefuse::blast_target(eng::Collider& target, eng::Object& bomb) {
  eng::Object& o = target.object();
  eng::DamageEvent blow;
  blow.amount = explosionDamage;
  blow.attacker_position = bomb.transform().position();
  blow.explosion = true;
  if (o.layer() == eng::kNpcLayer) {
    damage_npc(o, blow);
  } else if (o.layer() == eng::kPlayerLayer) {
    // As a blow with its origin: the damage marker points at the bomb, and a defeat is its.
    if (auto* player = o.get<eng::ShooterPlayer>()) player->take_damage(blow);
  } else if (o.layer() == eng::kPropLayer) {
    damage_prop(o, explosionDamage);
  }
  if (auto* body = o.get<eng::RigidBody>())
    body->add_explosion_force(blastForce * body->mass(), bomb.transform().position(), radius, kBlastLift);
}

eng::Routine MineDefuse::DetectDestroyed() {
  eng::Object& bomb = root();
  auto still_sounding = [&bomb] {
    const auto* sound = bomb.get<eng::SoundSource>();
    return sound && sound->is_playing();
  };
  while (isRadiusCollider || !audioPlayed || still_sounding()) co_await eng::wait_seconds(kCleanupPoll);
  eng::release_stuck_to(bomb);
  engine().remove(&bomb);
}

// ---- what the bomb asks of the shooter kit ----

void MineDefuse::start_kit_mine(eng::Object& bomb) {
  // The kit's mine on the bomb root answers to "Detonate"; this behaviour's own blast routine
  // is not in its table, so the call passes it by. A bomb without the mine is logged by
  // call_by_name, and the defuse goes on without a blast.
  static_cast<void>(eng::call_by_name(bomb, "Detonate", std::nullopt, "MineDefuse"));
}

void MineDefuse::play_explosion_effect(glm::vec3 position) {
  if (eng::WeaponEffects* effects = WeaponEffectsComponent.get()) effects->explosion(position);
}

void MineDefuse::damage_npc(eng::Object& npc, const eng::DamageEvent& blow) {
  for (eng::DamageReceiver* r : npc.get_all<eng::DamageReceiver>())
    if (r->enabled()) r->take_damage(blow);
}

void MineDefuse::damage_prop(eng::Object& prop, float amount) {
  if (eng::DamageReceiver* r = eng::blast_prop_receiver(prop)) {
    eng::DamageEvent blow;
    blow.amount = amount;
    blow.explosion = true;
    r->take_damage(blow);
  }
}

}  // namespace game
