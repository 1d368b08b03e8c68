/*
 * Joins the component to its render world on attach and leaves it on detach; when none is found,
 * either step does nothing.
 */
#include "platform/render/view_resolution.h"

#include "platform/engine/class_builder.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(ViewResolution, b) {
  b.field(ENG_NAME(scale));
  b.field(ENG_NAME(nearest));
}

void ViewResolution::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void ViewResolution::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

}  // namespace eng
