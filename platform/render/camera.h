#pragma once
// A camera: a perspective view from its object along the object's forward (+z) axis, with +y
// up and +x to the right on screen. It maps world points to screen pixels and back, and
// tells which boxes it can see. With a target texture (a render target) it draws into that
// texture instead of the window.

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/bounding_box.h"
#include "platform/render/frustum.h"
#include "platform/render/texture.h"

namespace eng {

// A half-line in world space: origin and unit direction.
struct CameraRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  ENG_CLASS(Camera, Component)

 public:
  // Vertical field of view in degrees, kept within 1..179 (a value outside: warning, clamped).
  float field_of_view() const { return field_of_view_; }
  void set_field_of_view(float degrees);
  // Distances of the near and far clip planes, world units; a value that is not positive logs
  // a warning and is ignored. A far plane not beyond the near plane is pushed just past it.
  float near_plane() const { return near_; }
  void set_near_plane(float distance);
  float far_plane() const { return far_; }
  void set_far_plane(float distance);

  // RGBA 0..1 the view is cleared to before drawing.
  glm::vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};

  // The render target this camera draws into, or nullptr for the window. A plain 2D texture
  // is refused with a warning.
  std::shared_ptr<Texture> target_texture() const { return target_; }
  void set_target_texture(std::shared_ptr<Texture> target);

  // Pixels drawn: the target texture's size; else the size set here; else the render world's
  // window size; else 1280 × 720. set_screen_size(0, 0) goes back to the window's size;
  // negative sizes log a warning and change nothing.
  glm::ivec2 screen_size() const;
  void set_screen_size(int width, int height);
  float aspect() const;

  // World space to camera space (x right, y up, z forward; world units; scale ignored).
  glm::mat4 view_matrix() const;
  // Camera space to OpenGL clip space (depth -1 at the near plane, 1 at the far plane).
  glm::mat4 projection_matrix() const;

  // A world point in screen pixels: x from the left edge, y from the bottom edge, z its depth
  // in front of the camera in world units (negative behind it; x and y are then mirrored).
  glm::vec3 world_to_screen(glm::vec3 world) const;
  // The ray from the near plane through a screen point in pixels (origin bottom-left).
  CameraRay screen_point_to_ray(glm::vec2 pixel) const;

  Frustum frustum() const;
  // Whether a world-space box lies (at least partly) in the view frustum.
  bool sees(const BoundingBox& world_box) const { return frustum().intersects(world_box); }

 protected:
  void on_attached() override;
  void on_detached() override;

 private:
  float effective_far() const;
  float field_of_view_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  std::shared_ptr<Texture> target_;
  glm::ivec2 own_size_{0, 0};
};

}  // namespace eng
