#include "platform/shooter_kit/npc_attack.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/shooter_player.h"

namespace eng {

ENG_DESCRIBE(NpcAttack, b) {
  b.field(ENG_NAME(damage))
      .field(ENG_NAME(fire_interval))
      .field(ENG_NAME(range))
      .field(ENG_NAME(accuracy_near))
      .field(ENG_NAME(accuracy_far))
      .field(ENG_NAME(near_distance))
      .field(ENG_NAME(far_distance))
      .field(ENG_NAME(eye_height))
      .field(ENG_NAME(muzzle))
      .field(ENG_NAME(tracer))
      .makes_copies()
      .field(ENG_NAME(tracer_speed))
      .field(ENG_NAME(splat))
      .makes_copies()
      .field(ENG_NAME(shot_sound))
      .field(ENG_NAME(paint_decal))
      .field(ENG_NAME(paint_color))
      .field(ENG_NAME(paint_size));
  b.property<int32_t>(
      "shots_fired", [](const NpcAttack& a) { return a.shots_fired(); }, [](NpcAttack&, int32_t) {});
  b.property<int32_t>(
      "hits", [](const NpcAttack& a) { return a.hits(); }, [](NpcAttack&, int32_t) {});
  b.check([](const NpcAttack& a) -> SetupFault {
    if (!(a.fire_interval > 0.0f)) return {"fire_interval", "must be above 0 seconds"};
    if (!(a.range > 0.0f)) return {"range", "must be above 0"};
    if (!(a.damage >= 0.0f)) return {"damage", "must be 0 or more"};
    if (!(a.accuracy_near >= 0.0f && a.accuracy_near <= 1.0f)) return {"accuracy_near", "must be from 0 to 1"};
    if (!(a.accuracy_far >= 0.0f && a.accuracy_far <= 1.0f)) return {"accuracy_far", "must be from 0 to 1"};
    if (a.tracer && !a.tracer->is_template()) return {"tracer", "must name a template (template:NAME)"};
    if (a.splat && !a.splat->is_template()) return {"splat", "must name a template (template:NAME)"};
    if (!(a.paint_size > 0.0f)) return {"paint_size", "must be above 0"};
    return {};
  });
}

ENG_DESCRIBE(PaintTracer, b) { b.field(ENG_NAME(target)).field(ENG_NAME(speed)); }

namespace {

// The share of the accuracy left for a shot at a head over cover.
constexpr float kHeadAccuracy = 0.5f;

// The damage receiver a hit on `o` reaches: its own, else the nearest above it.
DamageReceiver* receiver_for(Object& o) {
  // Climbs from the struck object to the root, so a hit on a limb's collider finds the receiver on
  // the body above it.
  for (Object* at = &o; at; at = at->parent())
    if (DamageReceiver* r = damage_receiver_of(*at)) return r;
  return nullptr;
}

bool part_of(const Object& o, const Object& body) { return &o == &body || o.is_descendant_of(body); }

// A body with neither NpcDamage nor ShooterPlayer counts as alive, since nothing here could say
// that it died.
bool alive(const Object& body) {
  if (auto* npc = body.get<NpcDamage>()) return !npc->dead();
  if (auto* player = body.get<ShooterPlayer>()) return !player->dead();
  return true;
}

// Seen from `from`, where the line to `to` first meets something (no hit: clear).
std::optional<RayHit> first_in_the_way(Engine& engine, glm::vec3 from, glm::vec3 to) {
  auto* world = engine.service<PhysicsWorld>();
  // Without a physics world nothing can block the view, so callers treat the line as clear.
  if (!world) return std::nullopt;
  return world->linecast(from, to);
}

}  // namespace

glm::vec3 NpcAttack::eye_position() const { return transform().position() + glm::vec3(0, eye_height, 0); }

glm::vec3 NpcAttack::muzzle_position() const {
  if (muzzle) return muzzle->transform().position();
  return eye_position();
}

float NpcAttack::accuracy_at(float distance) const {
  // The floor on the span prevents a division by zero when both distances are equal; accuracy then
  // drops from near to far almost at once. With the default values a shot from 20 gives t = 15 /
  // 30 = 0.5 and an accuracy of 0.45.
  const float span = std::max(far_distance - near_distance, 1e-3f);
  const float t = std::clamp((distance - near_distance) / span, 0.0f, 1.0f);
  return std::clamp(accuracy_near + (accuracy_far - accuracy_near) * t, 0.0f, 1.0f);
}

// An object without a side is hostile to nobody, but a shooter without a side finds every object
// that has one hostile.
bool NpcAttack::hostile(const Object& other) const {
  const int mine = side_of(object());
  const int theirs = side_of(other);
  return theirs != kNoSide && theirs != mine;
}

// Traces to the middle of the body first and to the head only if that fails. A line is clear when
// it meets nothing, or when the first thing it meets belongs to the target itself. The trace
// starts up to 0.45 along the line, but no farther than halfway, so it cannot begin beyond a very
// close target.
std::optional<glm::vec3> NpcAttack::seen_point(const Object& target) const {
  const glm::vec3 eye = eye_position();
  auto clear = [&](glm::vec3 point) {
    const glm::vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    if (distance > range) return false;
    // Start just outside one's own body, so one's own colliders are never in the way.
    const glm::vec3 from = eye + to / distance * std::min(0.45f, distance * 0.5f);
    auto hit = first_in_the_way(engine(), from, point);
    return !hit || part_of(*hit->object, target);
  };
  if (const glm::vec3 body = aim_point_of(target); clear(body)) return body;
  // When head and middle are the same point, a second trace would repeat the first, so it is
  // skipped.
  if (const glm::vec3 head = head_point_of(target); head != aim_point_of(target) && clear(head)) return head;
  return std::nullopt;
}

Object* NpcAttack::nearest_visible_hostile() {
  NpcRegistry& registry = NpcRegistry::of(engine());
  const glm::vec3 me = transform().position();
  const int mine = side_of(object());
  struct Candidate {
    Object* body;
    float distance2;
  };
  // A fixed buffer avoids an allocation per search. Hostiles beyond the 64th are dropped in
  // registry order, before sorting, so they need not be the farthest.
  Candidate found[64];
  int count = 0;
  const float range2 = range * range;
  auto consider = [&](Object* body) {
    if (!body || !body->active() || !alive(*body)) return;
    const glm::vec3 d = body->transform().position() - me;
    const float d2 = glm::dot(d, d);
    if (d2 > range2) return;
    if (count < 64) found[count++] = {body, d2};
  };
  for (const NpcRegistry::Entry& e : registry.npcs())
    if (e.side() != mine && &e.npc->object() != &object()) consider(&e.npc->object());
  // The player is not among the NPC entries and has to be considered separately; consider()
  // accepts null when there is none.
  if (mine != kPlayerSide) consider(registry.player());
  std::sort(found, found + count, [](const Candidate& a, const Candidate& b) { return a.distance2 < b.distance2; });
  // Line-of-sight tests are the cost here: only the nearest few are looked at.
  for (int i = 0; i < count && i < 4; ++i)
    if (can_see(*found[i].body)) return found[i].body;
  // Also reached when a fifth or later candidate might be visible, as the loop stops after four
  // sight tests.
  return nullptr;
}

// last_shot_time_ starts far in the past, so the first shot needs no wait.
bool NpcAttack::ready() const { return engine().time().time() - last_shot_time_ >= fire_interval; }

bool NpcAttack::fire_at(const Object& target) {
  if (!live() || !ready()) return false;
  last_shot_time_ = engine().time().time();
  ++shots_fired_;
  Random& random = engine().random();
  const glm::vec3 from = muzzle_position();
  const std::optional<glm::vec3> seen = seen_point(target);
  const bool at_head = seen && *seen != aim_point_of(target);
  glm::vec3 aim = seen.value_or(aim_point_of(target));
  const float distance = glm::length(aim - from);
  // A head over cover is a smaller mark than a whole body.
  const float accuracy = accuracy_at(distance) * (at_head ? kHeadAccuracy : 1.0f);
  const bool aimed_at_body = random.value() < accuracy;
  if (aimed_at_body) {
    // At the body: a little off the point it sees (less up and down at a head over cover).
    const float rise = at_head ? 0.1f : 0.25f;
    // One draw a statement: the order of a call's arguments is the compiler's choice, and a
    // replay made by another build must draw the same numbers for the same axes.
    const float dz = random.range(-0.15f, 0.15f);
    const float dy = random.range(-rise, rise);
    const float dx = random.range(-0.15f, 0.15f);
    aim += glm::vec3(dx, dy, dz);
  } else {
    // Beside it: far enough to pass the body, near enough to be a near miss.
    glm::vec3 to = aim - from;
    glm::vec3 side = glm::cross(to, glm::vec3(0, 1, 0));
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1, 0, 0);
    const float sign = random.value() < 0.5f ? -1.0f : 1.0f;
    const float up = random.range(-0.6f, 0.9f);
    const float across = random.range(0.7f, 1.4f);
    aim += side * sign * across + glm::vec3(0, up, 0);
  }
  glm::vec3 direction = aim - from;
  if (glm::length(direction) < 1e-4f) return true;
  direction = glm::normalize(direction);
  if (shot_sound)
    if (auto* source = object().get<SoundSource>(); source && source->live()) source->play_once(shot_sound, 0.7f);
  auto* world = engine().service<PhysicsWorld>();
  std::optional<RayHit> hit;
  if (world) {
    // From just ahead of the muzzle, so the shooter's own body never stops its shot.
    const glm::vec3 start = from + direction * 0.3f;
    hit = world->raycast(start, direction, range);
    if (hit && part_of(*hit->object, object())) {
      hit.reset();
      for (const RayHit& h : world->raycast_all(start, direction, range))
        if (!part_of(*h.object, object())) {
          hit = h;
          break;
        }
    }
  }
  // Cover (or a friend) between the marker and what the eyes see, whichever way the shot went.
  blocked_in_a_row_ = shot_line_blocked(target, seen.value_or(aim_point_of(target))) ? blocked_in_a_row_ + 1 : 0;
  if (hit) land(*hit, direction);
  show_shot(from, hit ? hit->point : from + direction * range, hit ? &*hit : nullptr);
  return true;
}

bool NpcAttack::shot_line_blocked(const Object& target, glm::vec3 mark) const {
  auto* world = engine().service<PhysicsWorld>();
  if (!world) return false;
  const glm::vec3 from = muzzle_position();
  const glm::vec3 to = mark - from;
  const float distance = glm::length(to);
  if (distance < 0.3f) return false;
  const glm::vec3 direction = to / distance;
  // From just ahead of the muzzle, as the shot leaves it, to the mark.
  for (const RayHit& h : world->raycast_all(from + direction * 0.3f, direction, distance - 0.3f)) {
    if (part_of(*h.object, object())) continue;
    return !part_of(*h.object, target);
  }
  return false;
}

void NpcAttack::land(const RayHit& hit, glm::vec3 direction) {
  DamageReceiver* receiver = receiver_for(*hit.object);
  if (!receiver) return;
  // Painting comes before the test of sides, so a friend in the line of fire is marked though not
  // hurt.
  paint(receiver->object(), hit, direction);
  const int theirs = side_of(receiver->object());
  // Receivers without a side, such as objects in the scenery, do take the damage.
  if (theirs != kNoSide && theirs == side_of(object())) return;  // no friendly fire
  DamageEvent blow;
  blow.amount = damage;
  blow.direction = direction;
  blow.attacker_position = muzzle_position();
  blow.attacker = &object();
  blow.hit_body = hit.body;
  receiver->take_damage(blow);
  // Counts blows handed to a receiver, whoever it belongs to, so it can include bodies that were
  // not the target.
  ++hits_;
}

void NpcAttack::paint(Object& body, const RayHit& hit, glm::vec3 direction) {
  DecalKit* kit = engine().service<DecalKit>();
  if (!kit || !paint_decal) return;
  // Cast from just in front of the spot the ball struck, along its flight.
  kit->set_decal_color(paint_color);
  // The kit is shared through the engine and holds colour and size as settings, so both are set
  // ahead of each decal.
  kit->set_decal_size(paint_size);
  kit->create_decal(body, hit.point - direction * 0.3f, look_rotation(direction), paint_decal);
}

void NpcAttack::show_shot(glm::vec3 from, glm::vec3 to, const RayHit* hit) {
  if (Object* t = tracer.get()) {
    Object* ball = engine().copy(*t, from, look_rotation(to - from));
    if (!ball) return;
    auto* flight = ball->get<PaintTracer>();
    if (!flight) flight = ball->add<PaintTracer>();
    flight->target = to;
    flight->speed = tracer_speed;
  }
  if (Object* s = splat.get(); s && hit) {
    Object* mark = engine().copy(*s, hit->point + hit->normal * 0.02f, look_rotation(-hit->normal));
    engine().remove(mark, 4.0f);
  }
}

void PaintTracer::on_frame() {
  const glm::vec3 at = transform().position();
  const glm::vec3 to = target - at;
  const float left = glm::length(to);
  const float step = speed * engine().time().delta();
  // Arriving as soon as the rest fits in one step prevents overshooting: at speed 45 and 60 frames
  // a second a step is 0.75. The second test covers a zero step, where dividing by a tiny distance
  // would go wrong.
  if (left <= step || left < 1e-4f) {
    transform().set_position(target);
    engine().remove(&object());
    return;
  }
  transform().set_position(at + to / left * step);
}

}  // namespace eng
