/*
 * Each public call picks a pool index, a place and an object to stick to, and spawn does the
 * shared work: it takes a copy from the pool, turns it to the surface, tells a FadingDecal its
 * pool and object, and tints it. Sounds are played outside spawn, so an effect with no pool or
 * index is still heard.
 */
#include "platform/shooter_kit/weapon_effects.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/physics_query.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/fading_decal.h"
#include "platform/shooter_kit/object_pool.h"

namespace eng {

ENG_DESCRIBE(WeaponEffects, b) {
  b.field(ENG_NAME(pool))
      .field(ENG_NAME(impact_index))
      .field(ENG_NAME(melee_impact_index))
      .field(ENG_NAME(mark_index))
      .field(ENG_NAME(explosion_index))
      .field(ENG_NAME(paint_color))
      .field(ENG_NAME(impact_sound))
      .field(ENG_NAME(explosion_sound));
}

namespace {
// Absolute values let a mirrored scale such as (-1, 1, 1) pass, while (1, 1, 2) gives 0.5 and
// fails. The test on the largest axis comes first so that a zero scale never divides by zero.
bool evenly_scaled(const Object& o) {
  const glm::vec3 s = o.transform().lossy_scale();
  const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  const float smallest = std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  return largest > 0.0f && smallest / largest > 0.99f;
}
}  // namespace

Object* WeaponEffects::spawn(int32_t index, glm::vec3 position, glm::vec3 normal, Object* stick_to) {
  ObjectPool* p = pool.get();
  if (!p || index <= 0) return nullptr;
  // A near-zero normal cannot be normalized, so it falls back to facing straight up.
  const glm::vec3 facing = glm::length(normal) > 1e-4f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  // The up hint must not run parallel to the facing: a floor's (0, 1, 0) switches it to the z
  // axis.
  const glm::vec3 up = std::abs(facing.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  Object* o = p->take(index, position, look_rotation(facing, up));
  if (!o) return nullptr;
  if (FadingDecal* decal = o->get<FadingDecal>()) {
    decal->pool.reset(p);
    decal->stuck_to.reset(stick_to);
  }
  // A rotated child of an unevenly scaled parent would be skewed, so there the copy stays
  // unparented.
  if (stick_to && evenly_scaled(*stick_to)) o->set_parent(stick_to, true);
  const glm::vec4 colour = shooter_hooks(engine()).effect_color(*this, paint_color);
  for (Renderer* r : o->get_all_in_children<Renderer>()) {
    glm::vec4 c = colour;
    // Each renderer keeps its own alpha; only the colour's red, green and blue are applied.
    c.a = r->color().a;
    r->set_color(c);
  }
  return o;
}

Object* WeaponEffects::impact(glm::vec3 point, glm::vec3 normal, bool melee, Object*) {
  Object* o = spawn(melee ? melee_impact_index : impact_index, point + normal * 0.02f, normal, nullptr);
  if (impact_sound) play_clip_at(impact_sound, point, melee ? 0.5f : 0.35f, 40.0f);
  return o;
}

Object* WeaponEffects::bullet_mark(const RayHit& hit) {
  return spawn(mark_index, hit.point + hit.normal * 0.01f, hit.normal, hit.object);
}

Object* WeaponEffects::explosion(glm::vec3 position) {
  Object* o = spawn(explosion_index, position, glm::vec3(0, 1, 0), nullptr);
  if (explosion_sound) play_clip_at(explosion_sound, position, 0.9f, 300.0f);
  return o;
}

}  // namespace eng
