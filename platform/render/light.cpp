#include "platform/render/light.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(Light, b) {
  b.field("kind", &Light::kind);
  b.field("color", &Light::color);
  b.field("intensity", &Light::intensity);
  b.field("range", &Light::range);
}

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void Light::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

}  // namespace eng
