/*
 * Describes the overlay's fields to the class table and ties its membership of a render world to
 * attachment; when no render world is found, both hooks do nothing.
 */
#include "platform/render/screen_overlay.h"

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(ScreenOverlay, b) {
  b.field(ENG_NAME(texture));
  b.field(ENG_NAME(color));
  b.field(ENG_NAME(depth));
}

void ScreenOverlay::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void ScreenOverlay::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

}  // namespace eng
