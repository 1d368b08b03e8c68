/*
 * Exposes the light's fields to scene data and keeps its membership of the render world in step
 * with attachment; without a world, joining and leaving are skipped.
 */
#include "platform/render/light.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(Light, b) {
  b.field(ENG_NAME(kind));
  b.field(ENG_NAME(color));
  b.field(ENG_NAME(intensity));
  b.field(ENG_NAME(range));
}

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void Light::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

}  // namespace eng
