#pragma once
// Renderers: a mesh drawn with a material on an object. The material asset is shared by every
// renderer that names it; material() makes this renderer's own copy (its instance) on first
// use, and from then on the renderer draws the copy, so changing it changes this object only.
// World bounds and visibility to the scene's cameras are worked out here on the CPU.

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/bounding_box.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace eng {

class Renderer : public Component {
  ENG_CLASS(Renderer, Component)

 public:
  // The shared material asset (the "material" field). Setting it drops this renderer's
  // instance, so the new material is what gets drawn - in the colour last written with
  // set_color, if one was: that colour belongs to the renderer, whatever order a scene file
  // writes the two fields in.
  std::shared_ptr<Material> shared_material() const { return shared_material_; }
  void set_shared_material(std::shared_ptr<Material> material);

  // This renderer's own material: made on first use as a copy of the shared one (of a plain
  // white material when there is none) and drawn from then on.
  std::shared_ptr<Material> material();
  bool has_material_instance() const { return instance_ != nullptr; }
  // What is drawn: the instance once made, else the shared material (possibly none).
  std::shared_ptr<Material> drawn_material() const { return instance_ ? instance_ : shared_material_; }

  // The colour (RGBA 0..1) of the drawn material, white when there is none (the "color"
  // field). Writing a different colour makes the instance and colours it; writing the colour
  // already drawn changes nothing.
  glm::vec4 color() const;
  void set_color(glm::vec4 color);

  // The mesh drawn, or nullptr (then nothing is drawn).
  virtual std::shared_ptr<Mesh> drawn_mesh() const = 0;

  // The mesh's bounds carried through the object's transform, in world units; a zero-size
  // box at the object's position when there is no mesh.
  BoundingBox world_bounds() const;
  // True when the renderer is live, has a mesh, and its world bounds meet the view frustum of
  // at least one live camera of the render world.
  bool visible_to_some_camera() const;

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  std::shared_ptr<Material> shared_material_;
  std::shared_ptr<Material> instance_;
  bool recoloured_ = false;  // set_color made or changed the instance
};

// A renderer of a static mesh (the "mesh" field).
class MeshRenderer : public Renderer {
  ENG_CLASS(MeshRenderer, Renderer)

 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Mesh> drawn_mesh() const override { return mesh; }
};

// A renderer of a skinned (animated) character mesh; "mesh" is its shared mesh, the data every
// renderer of that mesh reads.
class SkinnedMeshRenderer : public Renderer {
  ENG_CLASS(SkinnedMeshRenderer, Renderer)

 public:
  std::shared_ptr<Mesh> shared_mesh;
  std::shared_ptr<Mesh> drawn_mesh() const override { return shared_mesh; }
};

}  // namespace eng
