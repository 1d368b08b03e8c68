/*
 * Moves a texture across its material by adding rate times frame time to an offset and writing
 * that offset in the late frame step.
 */
#include "game/paint/scroll_uv.h"

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

namespace game {

ENG_DESCRIBE(scrollUv, b) {
  b.field(ENG_NAME(uvAnimationRate)).field(ENG_NAME(textureName)).field(ENG_NAME(mat)).field(ENG_NAME(uvOffset));
}

void scrollUv::on_start() {
  // A material set on the scene object is kept; otherwise the one of this object's renderer is
  // taken.
  if (mat) return;
  if (auto* renderer = object().get<eng::Renderer>()) mat = renderer->material();
}

void scrollUv::on_late_frame() {
  // The offset grows even while there is nothing to scroll; a rate of 0.5 over a 0.02 s frame adds
  // 0.01.
  uvOffset += uvAnimationRate * engine().time().delta();
  if (!mat) return;
  if (!mat->has_property(textureName)) {
    // Said once, not every frame.
    if (!warned_)
      eng::log_warning("scrollUv on \"" + object().path() + "\": the material has no texture \"" + textureName +
                       "\" to scroll");
    warned_ = true;
    return;
  }
  mat->set_texture_offset(textureName, uvOffset);
}

}  // namespace game
