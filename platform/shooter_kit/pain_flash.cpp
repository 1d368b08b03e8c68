/*
 * Tints the screen for a moment and then removes itself. flash() builds the object and stores the
 * request, on_start() turns it into a colour, a texture and an overlay, and on_frame() fades the
 * overlay until time is up. The caller must not keep the returned pointer past the fade, since the
 * object goes with it.
 */
#include "platform/shooter_kit/pain_flash.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/texture.h"

namespace eng {

ENG_DESCRIBE(PainFlash, b) {
  b.field(ENG_NAME(requested_color)).field(ENG_NAME(fade)).field(ENG_NAME(color)).field(ENG_NAME(elapsed));
}

// Three flashes of alpha 0.2 cover 1 - 0.8^3 = 0.488. An alpha that is not finite counts as 0.
float PainFlash::stacked_cover(float alpha, int flashes) {
  const float a = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
  return flashes > 0 ? 1.0f - std::pow(1.0f - a, static_cast<float>(flashes)) : 0.0f;
}

PainFlash* PainFlash::flash(Engine& engine, glm::vec4 requested, float fade_seconds, const Object* blueprint) {
  Object* o = blueprint ? engine.copy(*blueprint) : nullptr;
  if (!o) o = engine.create_object("PainFlash");
  o->set_active(true);
  PainFlash* f = o->get<PainFlash>();
  if (!f) f = o->add<PainFlash>();
  f->requested_color = requested;
  f->fade = fade_seconds;
  return f;
}

void PainFlash::on_start() {
  color = shooter_hooks(engine()).pain_flash_color(*this, requested_color);
  pixel_ = std::make_shared<Texture>(1, 1, to_rgba8(color));
  object().set_layer(kOverlayLayer);
  ScreenOverlay* overlay = object().get<ScreenOverlay>();
  if (!overlay) overlay = object().add<ScreenOverlay>();
  overlay->texture = pixel_;
  overlay->depth = 1000;
  // Opacity starts at 0; the first on_frame() brings the tint up.
  overlay->color = glm::vec4(color.r, color.g, color.b, 0.0f);
  elapsed = 0.0f;
}

void PainFlash::on_frame() {
  elapsed += engine().time().delta();
  ScreenOverlay* overlay = object().get<ScreenOverlay>();
  // The negated test also catches a NaN fade, and leaving here keeps the division below from
  // meeting a zero.
  if (elapsed >= fade || !(fade > 0.0f)) {
    engine().remove(&object());
    return;
  }
  if (overlay) overlay->color.a = std::clamp(1.0f - elapsed / fade, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
}

}  // namespace eng
