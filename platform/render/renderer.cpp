/*
 * Describes the renderer fields to the class system and decides which material and bounds a
 * renderer has. Fields go through the setters, so loading a scene follows the same
 * shared-or-instance rules as code does. Attaching and detaching keep the render world's list in
 * step, and visibility tests go through that world's cameras.
 */
#include "platform/render/renderer.h"

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(Renderer, b) {
  b.property<std::shared_ptr<Material>>(
      "material", [](const Renderer& r) { return r.shared_material(); },
      [](Renderer& r, std::shared_ptr<Material> m) { r.set_shared_material(std::move(m)); });
  b.property<glm::vec4>(
      "color", [](const Renderer& r) { return r.color(); }, [](Renderer& r, glm::vec4 c) { r.set_color(c); });
}

ENG_DESCRIBE(MeshRenderer, b) { b.field(ENG_NAME(mesh)); }

ENG_DESCRIBE(SkinnedMeshRenderer, b) { b.field("mesh", &SkinnedMeshRenderer::shared_mesh); }

void Renderer::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void Renderer::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

void Renderer::set_shared_material(std::shared_ptr<Material> material) {
  // The colour has to be read before the instance is reset. It is carried over only if set_color
  // wrote it; a colour set directly on material() goes with the old instance.
  const bool keep_colour = recoloured_ && instance_;
  const glm::vec4 colour = keep_colour ? instance_->color() : glm::vec4(1.0f);
  shared_material_ = std::move(material);
  instance_.reset();
  // material() clones the new shared material because instance_ is now empty; this-> is needed
  // since the parameter hides the method.
  if (keep_colour) this->material()->set_color(colour);
}

std::shared_ptr<Material> Renderer::material() {
  if (!instance_) instance_ = shared_material_ ? shared_material_->clone() : std::make_shared<Material>();
  return instance_;
}

glm::vec4 Renderer::color() const {
  const auto m = drawn_material();
  return m ? m->color() : glm::vec4(1.0f);
}

void Renderer::set_color(glm::vec4 color) {
  // Applies only while no instance exists, so writing the colour already drawn keeps the shared
  // material in use.
  if (!instance_ && color == this->color()) return;
  material()->set_color(color);
  recoloured_ = true;
}

BoundingBox Renderer::world_bounds() const {
  const auto mesh = drawn_mesh();
  if (!mesh) {
    const glm::vec3 p = transform().position();
    return {p, p};
  }
  return mesh->bounds().transformed(transform().local_to_world());
}

bool Renderer::visible_to_some_camera() const {
  if (!live() || !drawn_mesh()) return false;
  const RenderWorld* world = render_world_for(*this);
  if (!world) return false;
  const BoundingBox box = world_bounds();
  for (const Camera* c : world->cameras())
    if (c->live() && c->sees(box)) return true;
  return false;
}

}  // namespace eng
