/*
 * Detonate() gives the flash and sound at once, waits out the delay and then calls blast(), which
 * deals the damage through explode() and keeps its report. Both set detonated_, but only
 * Detonate() tests it, so a direct blast() also rules out a later detonation.
 */
#include "platform/shooter_kit/mine.h"

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/npc_registry.h"

namespace eng {

ENG_DESCRIBE(Mine, b) {
  b.field(ENG_NAME(explosion_damage))
      .field(ENG_NAME(radius))
      .field(ENG_NAME(blast_mask))
      .field(ENG_NAME(blast_force))
      .field(ENG_NAME(damage_delay))
      .field(ENG_NAME(explosion_effect))
      .makes_copies()
      .field(ENG_NAME(effect_seconds))
      .field(ENG_NAME(explosion_sound));
  // The setter does nothing: the property can be read by name, but writing it leaves the flag as
  // it was.
  b.property<bool>(
      "detonated", [](const Mine& m) { return m.detonated(); }, [](Mine&, bool) {});
  b.method(ENG_NAME(Detonate));
  b.check([](const Mine& m) -> SetupFault {
    // Written as a negated comparison so that NaN, which fails every ordering test, is reported
    // too.
    if (!(m.radius > 0.0f)) return {"radius", "a mine needs a radius above 0"};
    if (!(m.explosion_damage >= 0.0f)) return {"explosion_damage", "must be 0 or more"};
    if (!(m.damage_delay >= 0.0f)) return {"damage_delay", "must be 0 or more seconds"};
    if (m.explosion_effect && !m.explosion_effect->is_template())
      return {"explosion_effect", "must name a template (template:NAME)"};
    return {};
  });
}

BlastSettings Mine::settings() const {
  BlastSettings s;
  s.damage = explosion_damage;
  s.radius = radius;
  s.mask = static_cast<LayerMask>(blast_mask);
  s.force = blast_force;
  return s;
}

BlastReport Mine::blast() {
  detonated_ = true;
  // The aim point is read now, not when the flash appeared, so a body that moved during the delay
  // blasts from where it has got to.
  last_blast_ = explode(engine(), aim_point_of(object()), settings(), &object(), this);
  for (auto* c : object().get_all<Collider>())
    if (!c->is_trigger()) c->set_enabled(false);
  return last_blast_;
}

Routine Mine::Detonate() {
  if (detonated_) co_return;
  // Set before the wait, so a second Detonate during the delay returns at once instead of dealing
  // a second blast.
  detonated_ = true;
  const glm::vec3 at = transform().position();
  if (Object* effect = explosion_effect.get()) {
    Object* shown = engine().copy(*effect, at, transform().rotation());
    engine().remove(shown, effect_seconds);
  }
  // Everything of the mine that shows goes with the flash: its own renderers and its parts'.
  for (auto* r : object().get_all_in_children<Renderer>(true)) r->set_enabled(false);
  if (auto* source = object().get<SoundSource>(); source && source->live() && explosion_sound) {
    const float scale = engine().time().scale();
    // At time scale 1 the pitch falls between 0.75 and 1; at 0.5 it falls between 0.375 and 0.5,
    // so slow motion deepens the sound.
    source->set_pitch(engine().random().range(0.75f * scale, scale));
    source->play_once(explosion_sound);
  }
  if (damage_delay > 0.0f) co_await wait_seconds(damage_delay);
  blast();
}

}  // namespace eng
