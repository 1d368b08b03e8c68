/*
 * Carries the player's weapon from the trigger to the hit. on_frame finishes a due reload, reads
 * the input and calls fire_now, which branches into a swing, a throw or a hit-scan shot. Swings
 * and shots go through cast() to handle_hit, where the push, the game's hook, the damage and the
 * effects are applied in that order. next_shot_ spaces the shots out, while reloading_ and
 * melee_active make fire_now refuse. The view model's kick and reload dip are worked out last in
 * the frame, from the same state.
 */
#include "platform/shooter_kit/weapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon_effects.h"

namespace eng {

ENG_DESCRIBE(Weapon, b) {
  b.check([](const Weapon& c) { return c.setup_fault(); });
  b.field(ENG_NAME(weapon_number))
      .field(ENG_NAME(owned))
      .field(ENG_NAME(unarmed))
      .field(ENG_NAME(magazine))
      .range(0, kMaxRounds)
      .field(ENG_NAME(magazine_size))
      .range(0, kMaxRounds)
      .field(ENG_NAME(reserve))
      .range(0, kMaxRounds)
      .field(ENG_NAME(max_reserve))
      .range(0, kMaxRounds)
      .field(ENG_NAME(damage))
      .field(ENG_NAME(fire_rate))
      .field(ENG_NAME(automatic))
      .field(ENG_NAME(reload_time))
      .field(ENG_NAME(spread))
      .field(ENG_NAME(pellets))
      .range(1, kMaxPellets)
      .field(ENG_NAME(range))
      .field(ENG_NAME(hit_layers))
      .field(ENG_NAME(impact_force))
      .field(ENG_NAME(zoom_field_of_view))
      .field(ENG_NAME(pierce))
      .field(ENG_NAME(melee_swing_delay))
      .field(ENG_NAME(melee_delay))
      .field(ENG_NAME(melee_active))
      .field(ENG_NAME(projectile))
      .makes_copies()
      .field(ENG_NAME(throw_speed))
      .field(ENG_NAME(hit_count))
      .field(ENG_NAME(fire_sound))
      .field(ENG_NAME(reload_sound))
      .field(ENG_NAME(empty_sound))
      .field(ENG_NAME(display_name));
  // Readable by name but not writable: the setter ignores its value, so a reload can only be
  // started through Reload.
  b.property<bool>(
      "reloading", [](const Weapon& w) { return w.reloading(); }, [](Weapon&, bool) {});
  b.method(ENG_NAME(Reload));
}

// An empty hit_layers means every layer but the player's own, so that shots starting at the camera
// do not strike the player; without a player above, it means all layers.
LayerMask Weapon::hit_mask() const {
  if (hit_layers.empty()) {
    const ShooterPlayer* p = player();
    return p ? ~layer_bit(p->object().layer()) : kAllLayers;
  }
  LayerMask mask = 0;
  for (int32_t layer : hit_layers) mask |= layer_bit(layer);
  return mask;
}

std::string Weapon::hud_label() const {
  if (!display_name.empty()) return display_name;
  return unarmed ? std::string() : object().name();
}

ShooterPlayer* Weapon::player() const { return object().get_in_parents<ShooterPlayer>(); }

// Taken before move_view_model first shifts the object, since each later offset is measured from
// this position.
void Weapon::on_create() { rest_position_ = transform().local_position(); }

// The max keeps a longer wait that is still running, so switching away and back does not shorten
// the pause after a slow shot.
void Weapon::on_enable() {
  melee_active = false;
  kick_ = 0.0f;
  // A weapon just switched to waits a moment before its first shot (not the one in hand when
  // the scene starts).
  if (started()) next_shot_ = std::max(next_shot_, engine().time().time() + 0.15);
}

// Switching away abandons a reload: rounds move only in finish_reload, so magazine and reserve
// stay as they were. The rest position is put back in case the weapon was caught in mid kick or
// dip.
void Weapon::on_disable() {
  reloading_ = false;
  melee_active = false;
  transform().set_local_position(rest_position_);
}

void Weapon::play(const std::shared_ptr<SoundClip>& clip, float volume) {
  if (!clip) return;
  if (SoundSource* source = object().get<SoundSource>(); source && source->live()) {
    source->play_once(clip, volume);
    return;
  }
  play_clip_at(clip, transform().position(), volume, 60.0f);
}

// Only starts the clock; on_frame moves the rounds once reload_done_ has passed. Calling it again
// while reloading does nothing, so the wait is not restarted. Thrown weapons are not firearms and
// so never refill this way.
void Weapon::Reload() {
  if (!is_firearm() || reloading_ || magazine >= magazine_size || reserve <= 0) return;
  reloading_ = true;
  reload_done_ = engine().time().time() + reload_time;
  play(reload_sound);
}

void Weapon::finish_reload() {
  // Moves what is missing, or what the reserve has if that is less: with 12 of 30 in the magazine
  // and 10 in reserve, 18 are missing, 10 move, and the result is 22 and 0. The reserve must not
  // be negative, as it is the clamp's upper bound.
  const int32_t moved = std::clamp(magazine_size - magazine, 0, reserve);
  magazine += moved;
  reserve -= moved;
  reloading_ = false;
}

glm::vec3 Weapon::scatter(glm::vec3 forward) {
  const float cone = glm::radians(std::clamp(spread, 0.0f, 45.0f));
  if (cone <= 0.0f) return forward;
  // Evenly over the disc of the cone's mouth.
  Random& rng = engine().random();
  // The square root evens out the density, because area grows with the square of the radius: a
  // draw of 0.25 gives half the cone, and the inner half of the radius does hold a quarter of the
  // disc.
  const float off = cone * std::sqrt(rng.value());
  const float around = rng.range(0.0f, glm::two_pi<float>());
  // The helper must not be parallel to the view, or the cross product would vanish and normalizing
  // it would fail; looking almost straight up or down switches to the x axis.
  const glm::vec3 helper = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 right = glm::normalize(glm::cross(helper, forward));
  const glm::vec3 up = glm::cross(forward, right);
  return glm::normalize(forward * std::cos(off) + (right * std::cos(around) + up * std::sin(around)) * std::sin(off));
}

// A hook that returns true replaces the damage, the hit count and the effects below. The push
// before it and the player's hit marker after it happen either way.
void Weapon::handle_hit(const RayHit& hit, glm::vec3 direction, bool first_cast) {
  // The kit's handling by layer: whatever is physical takes the push.
  if (hit.body && !hit.body->kinematic()) hit.body->add_impulse(direction * impact_force);
  ShooterPlayer* p = player();
  DamageReceiver* receiver = hit.object ? damage_receiver_above(*hit.object) : nullptr;
  if (!shooter_hooks(engine()).bullet_hit(*this, hit, first_cast)) {
    WeaponEffects* effects = p ? p->effects() : nullptr;
    const bool melee = is_melee() || melee_active;
    if (receiver) {
      DamageEvent blow;
      blow.amount = static_cast<float>(damage);
      blow.direction = direction;
      blow.attacker_position = transform().position();
      blow.attacker = p ? &p->object() : nullptr;
      blow.from_player = true;
      blow.melee = melee;
      blow.hit_body = hit.body;
      blow.body_force = impact_force;
      receiver->take_damage(blow);
      // Counts hits, not distinct targets: three pellets into one receiver add three.
      ++hit_count;
      if (effects) effects->impact(hit.point, hit.normal, melee, hit.object);
    } else if (effects) {
      effects->impact(hit.point, hit.normal, melee, hit.object);
      // Marks are left only on solid colliders with no damage receiver above them; triggers get
      // the impact effect alone.
      if (hit.collider && !hit.collider->is_trigger()) effects->bullet_mark(hit);
    }
  }
  if (receiver && p) p->show_hit_marker();
}

void Weapon::cast(glm::vec3 origin, glm::vec3 direction, float distance, bool first_cast) {
  PhysicsWorld* physics = engine().service<PhysicsWorld>();
  if (!physics || !(distance > 0.0f)) return;
  const auto hit = physics->raycast(origin, direction, distance, hit_mask());
  if (!hit) return;
  // Decided before handle_hit, because the damage or the hook may change the object that was
  // struck.
  const bool into_receiver = hit->object && damage_receiver_above(*hit->object);
  handle_hit(*hit, direction, first_cast);
  // A piercing shot goes on from inside what it hit (a ray never hits what it starts in).
  if (pierce && first_cast && into_receiver)
    cast(hit->point + direction * 0.02f, direction, distance - hit->distance - 0.02f, false);
}

// Each pellet is scattered and cast by itself and does the full `damage`, so 8 pellets at 10 can
// do up to 80 to one target. hit_count is cleared once here, so it adds up over the whole shot.
void Weapon::shoot() {
  hit_count = 0;
  const ShooterPlayer* p = player();
  const Camera* cam = p ? p->camera() : nullptr;
  const Transform& eye = cam ? cam->transform() : transform();
  play(fire_sound, 0.8f);
  kick_ = 0.05f;
  const int32_t rays = std::max(pellets, 1);
  for (int32_t i = 0; i < rays; ++i) cast(eye.position(), scatter(eye.forward()), range, true);
}

Routine Weapon::swing() {
  co_await wait_seconds(melee_delay);
  hit_count = 0;
  const ShooterPlayer* p = player();
  const Camera* cam = p ? p->camera() : nullptr;
  const Transform& eye = cam ? cam->transform() : transform();
  cast(eye.position(), eye.forward(), range, true);
  co_await wait_seconds(std::max(0.0f, std::abs(melee_swing_delay) - melee_delay));
  melee_active = false;
}

void Weapon::throw_projectile() {
  Object* blueprint = projectile.get();
  if (!blueprint) return;
  const ShooterPlayer* p = player();
  const Camera* cam = p ? p->camera() : nullptr;
  const Transform& eye = cam ? cam->transform() : transform();
  // Starts 0.6 units ahead of the eye and gets 2 units a second of upward speed on top of
  // throw_speed, so a level throw rises a little before it falls.
  Object* thrown = engine().copy(*blueprint, eye.position() + eye.forward() * 0.6f, eye.rotation());
  if (!thrown) return;
  thrown->set_active(true);
  if (RigidBody* body = thrown->get<RigidBody>())
    body->set_velocity(eye.forward() * throw_speed + glm::vec3(0, 2.0f, 0));
  play(fire_sound, 0.5f);
}

// Does not look at next_shot_, only sets it; on_frame is what holds the trigger to the fire rate.
// The melee branch comes before the magazine test, so swings use no rounds.
bool Weapon::fire_now() {
  if (unarmed || reloading_ || melee_active) return false;
  const double now = engine().time().time();
  if (is_melee()) {
    melee_active = true;
    kick_ = -0.12f;
    play(fire_sound, 0.6f);
    next_shot_ = now + std::abs(melee_swing_delay);
    start_routine(swing());
    return true;
  }
  if (magazine <= 0) return false;
  --magazine;
  // At 8 shots a second the next shot may go 0.125 s from now. The lower bound on the rate keeps
  // the division finite.
  next_shot_ = now + 1.0 / std::max(fire_rate, 0.01f);
  if (is_thrown()) {
    throw_projectile();
    return true;
  }
  shoot();
  if (magazine == 0) Reload();  // the magazine ran dry: reload by itself
  return true;
}

void Weapon::move_view_model(float dt) {
  // Looking through a zoomed view (a scope) hides the weapon in hand.
  const ShooterPlayer* p = player();
  const CameraRig* rig = p ? p->camera_rig() : nullptr;
  const bool shown = !(rig && rig->zoomed);
  // The renderers are touched only when the zoom state changes, not on every frame.
  if (shown != view_shown_) {
    view_shown_ = shown;
    for (Renderer* r : object().get_all_in_children<Renderer>(true)) r->set_enabled(shown);
  }
  // The view model kicks back on a shot (forward on a swing) and eases back; it dips while
  // reloading.
  kick_ *= std::exp(-14.0f * dt);
  glm::vec3 at = rest_position_ + glm::vec3(0, 0, -kick_);
  if (reloading_) {
    const float left = static_cast<float>(reload_done_ - engine().time().time());
    // The phase runs from 0 to 1 over the reload, so the sine starts and ends at the rest height
    // and is deepest, 0.18 units down, halfway: with reload_time 1.5 that is when 0.75 s are left.
    const float phase = std::clamp(1.0f - left / std::max(reload_time, 0.01f), 0.0f, 1.0f);
    at.y -= 0.18f * std::sin(phase * glm::pi<float>());
  }
  transform().set_local_position(at);
}

void Weapon::on_frame() {
  const double now = engine().time().time();
  ShooterPlayer* p = player();
  const ShooterInput* in = p ? p->input() : nullptr;
  // A time scale of 0 blocks the trigger and the reload key, so a paused game ignores them.
  const bool can_act = p && !p->dead() && engine().time().scale() > 0.0f;
  // Comes before the input, so a shot can go in the same frame the reload ends.
  if (reloading_ && now >= reload_done_) finish_reload();
  if (can_act && in) {
    if (in->reload_pressed()) Reload();
    const bool trigger = automatic && is_firearm() ? in->fire_held() : in->fire_pressed();
    if (trigger && now >= next_shot_) {
      if (is_firearm() && magazine <= 0) {
        // The click needs a fresh press, so holding Fire on an empty automatic does not repeat it
        // every frame.
        if (in->fire_pressed() && !reloading_) play(empty_sound);
        Reload();
      } else {
        fire_now();
      }
    }
  }
  // Runs after the trigger, so a shot's kick already shows in the frame it was fired.
  move_view_model(engine().time().delta());
  shooter_hooks(engine()).weapon_frame(*this);
}

}  // namespace eng

namespace eng {

// Returns the first fault found, so the order of the tests decides which one is reported.
// Templates are excused from sitting under a player.
SetupFault Weapon::setup_fault() const {
  auto fault = [](const char* field, std::string what) { return SetupFault{field, std::move(what)}; };
  const auto n = [](auto v) { return std::to_string(v); };
  if (!object().get_in_parents<ShooterPlayer>() && !object().is_template())
    return fault("weapon_number", "a weapon must sit under the player (an object with a ShooterPlayer)");
  if (weapon_number < 0) return fault("weapon_number", "must not be negative, found " + n(weapon_number));
  if (damage < 0) return fault("damage", "must not be negative, found " + n(damage));
  if (range <= 0.0f) return fault("range", "must be above 0, found " + n(range));
  // Written as a negated range so that a NaN, which fails every comparison, is reported too.
  if (!(spread >= 0.0f && spread <= 45.0f)) return fault("spread", "must be 0 to 45 degrees, found " + n(spread));
  for (int32_t layer : hit_layers)
    if (layer < 0 || layer > 31) return fault("hit_layers", "layers are 0 to 31, found " + n(layer));
  if (melee_swing_delay < 0.0f)
    return fault("melee_swing_delay", "must not be negative, found " + n(melee_swing_delay));
  if (is_melee() && melee_delay > melee_swing_delay)
    return fault("melee_delay",
                 "the blow must land within the swing (" + n(melee_swing_delay) + " s), found " + n(melee_delay));
  if (projectile && !projectile->is_template())
    return fault("projectile",
                 "must be a template (\"template:NAME\"), found the scene object \"" + projectile->path() + "\"");
  // The rest concerns ammunition and fire rate, which the unarmed state and melee weapons do not
  // use. Thrown weapons are still checked, since each throw takes a round from the magazine.
  if (unarmed || is_melee()) return {};
  if (magazine_size < 1) return fault("magazine_size", "must be at least 1, found " + n(magazine_size));
  if (magazine < 0 || magazine > magazine_size)
    return fault("magazine", "must be 0 to magazine_size (" + n(magazine_size) + "), found " + n(magazine));
  if (max_reserve < 0) return fault("max_reserve", "must not be negative, found " + n(max_reserve));
  if (reserve < 0 || reserve > max_reserve)
    return fault("reserve", "must be 0 to max_reserve (" + n(max_reserve) + "), found " + n(reserve));
  if (!(fire_rate > 0.0f)) return fault("fire_rate", "must be above 0 shots a second, found " + n(fire_rate));
  if (reload_time < 0.0f) return fault("reload_time", "must not be negative, found " + n(reload_time));
  if (pellets < 1) return fault("pellets", "must be at least 1, found " + n(pellets));
  return {};
}

}  // namespace eng
