#pragma once
// The player's weapon effects: what a shot, a swing or a blast looks and sounds like where it
// lands. Every effect is a copy out of the scene's ObjectPool (`pool`, pool indices below),
// usually a FadingDecal, in the paint colour `paint_color` (or the one the installed
// ShooterHooks::effect_color gives, a game's player's chosen colour):
//   - impact(point, normal, melee): the burst of paint where a shot lands (`impact_index`),
//     or the smaller knock of a swing (`melee_impact_index`), with `impact_sound`;
//   - bullet_mark(hit): a paint splat left on solid geometry (`mark_index`), stuck to the
//     object hit - under it in the hierarchy when it is evenly scaled, so the mark moves with
//     it and goes with it;
//   - explosion(position): the blast's flash (`explosion_index`) with `explosion_sound`.
// An index of 0, or no pool, leaves that effect out.

#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class ObjectPool;
struct RayHit;

class WeaponEffects : public Behaviour {
  ENG_CLASS(WeaponEffects, Behaviour)

 public:
  Ref<ObjectPool> pool;
  int32_t impact_index = 0;
  int32_t melee_impact_index = 0;
  int32_t mark_index = 0;
  int32_t explosion_index = 0;
  glm::vec4 paint_color{0.95f, 0.2f, 0.6f, 1.0f};
  std::shared_ptr<SoundClip> impact_sound, explosion_sound;

  // Each returns the effect's object, or nullptr when it is left out. `on` (optional) is the
  // object hit.
  Object* impact(glm::vec3 point, glm::vec3 normal, bool melee, Object* on = nullptr);
  Object* bullet_mark(const RayHit& hit);
  Object* explosion(glm::vec3 position);

 private:
  Object* spawn(int32_t index, glm::vec3 position, glm::vec3 normal, Object* stick_to);
};

}  // namespace eng
