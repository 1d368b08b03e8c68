/*
 * Turns the camera's settings and its object's transform into view and projection matrices, screen
 * mapping, pick rays and a frustum. Setters correct or ignore unusable values. The screen size
 * decides the aspect ratio, which shapes the projection and the rays. Matrices are computed on
 * each call rather than cached, so they follow the transform at once. Cameras look along their
 * local +z.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(Camera, b) {
  b.property<float>(
      "field_of_view", [](const Camera& c) { return c.field_of_view(); },
      [](Camera& c, float v) { c.set_field_of_view(v); });
  b.property<float>(
      "near", [](const Camera& c) { return c.near_plane(); }, [](Camera& c, float v) { c.set_near_plane(v); });
  b.property<float>(
      "far", [](const Camera& c) { return c.far_plane(); }, [](Camera& c, float v) { c.set_far_plane(v); });
  b.field(ENG_NAME(clear_color));
  b.property<std::shared_ptr<Texture>>(
      "target_texture", [](const Camera& c) { return c.target_texture(); },
      [](Camera& c, std::shared_ptr<Texture> t) { c.set_target_texture(std::move(t)); });
}

void Camera::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void Camera::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

void Camera::set_field_of_view(float degrees) {
  // Negated so that NaN is caught too; it becomes 60, because clamp would hand NaN back.
  if (!(degrees >= 1.0f && degrees <= 179.0f)) {
    const float clamped = std::isnan(degrees) ? 60.0f : std::clamp(degrees, 1.0f, 179.0f);
    log_warning("camera field of view " + std::to_string(degrees) + " is outside 1..179 degrees; using " +
                std::to_string(clamped));
    degrees = clamped;
  }
  field_of_view_ = degrees;
}

void Camera::set_near_plane(float distance) {
  // Near is not compared with far here, so the two can be set in either order; effective_far
  // settles a conflict.
  if (!(distance > 0) || !std::isfinite(distance)) {
    log_warning("camera near plane " + std::to_string(distance) + " is not positive; ignored");
    return;
  }
  near_ = distance;
}

void Camera::set_far_plane(float distance) {
  if (!(distance > 0) || !std::isfinite(distance)) {
    log_warning("camera far plane " + std::to_string(distance) + " is not positive; ignored");
    return;
  }
  far_ = distance;
}

// Keeps the far plane beyond the near one, as equal planes would divide by zero in the projection.
// Near 10 and far 5 give 10.0101.
float Camera::effective_far() const { return std::max(far_, near_ * 1.001f + 1e-4f); }

void Camera::set_target_texture(std::shared_ptr<Texture> target) {
  // Null is accepted and takes the target away.
  if (target && !target->is_render_target()) {
    log_warning("a plain 2D texture cannot be a camera's target texture; ignored");
    return;
  }
  target_ = std::move(target);
}

glm::ivec2 Camera::screen_size() const {
  // The first source that applies wins: target texture, own size, render world, then the defaults.
  if (target_) return {target_->width(), target_->height()};
  if (own_size_.x > 0) return own_size_;
  if (const RenderWorld* w = render_world_for(*this)) return w->screen_size();
  return {RenderWorld::kDefaultScreenWidth, RenderWorld::kDefaultScreenHeight};
}

void Camera::set_screen_size(int width, int height) {
  // Zero by zero clears the camera's own size. Both parts are set or cleared together, which is
  // why screen_size tests only x.
  if (width == 0 && height == 0) {
    own_size_ = {0, 0};
    return;
  }
  if (width <= 0 || height <= 0) {
    log_warning("camera screen size " + std::to_string(width) + " x " + std::to_string(height) +
                " is not positive; ignored");
    return;
  }
  own_size_ = {width, height};
}

float Camera::aspect() const {
  const glm::ivec2 s = screen_size();
  return static_cast<float>(s.x) / static_cast<float>(s.y);
}

glm::mat4 Camera::view_matrix() const {
  const glm::quat r = transform().rotation();
  // Moves the world by the negated position first, then undoes the rotation. The object's scale
  // plays no part.
  return glm::mat4_cast(glm::inverse(r)) * glm::translate(glm::mat4(1.0f), -transform().position());
}

glm::mat4 Camera::projection_matrix() const {
  return glm::perspectiveLH_NO(glm::radians(field_of_view_), aspect(), near_, effective_far());
}

glm::vec3 Camera::world_to_screen(glm::vec3 world) const {
  const glm::vec4 view = view_matrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection_matrix() * view;
  const glm::vec2 size(screen_size());
  // A point in the camera's own plane has no projection to divide out, so the screen centre is
  // returned with its depth.
  if (std::abs(clip.w) < 1e-12f) return {size.x * 0.5f, size.y * 0.5f, view.z};
  const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  // An x of 0.5 in the -1..1 range on an 800-pixel screen lands at 600. The z returned is the
  // depth along the view direction in world units, negative behind the camera.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

// Reverses the mapping of world_to_screen: pixel 600 of 800 gives 0.5 again, with y growing
// upwards.
CameraRay Camera::screen_point_to_ray(glm::vec2 pixel) const {
  const glm::vec2 size(screen_size());
  const glm::vec2 ndc(pixel.x / size.x * 2.0f - 1.0f, pixel.y / size.y * 2.0f - 1.0f);
  const float tan_half = std::tan(glm::radians(field_of_view_) * 0.5f);
  // Direction in camera space at depth 1.
  const glm::vec3 local(ndc.x * tan_half * aspect(), ndc.y * tan_half, 1.0f);
  const glm::quat r = transform().rotation();
  CameraRay ray;
  // `local` has depth 1, so scaling it by the near distance starts the ray on the near plane.
  // Normalizing it first would start off-centre rays short of that plane.
  ray.origin = transform().position() + r * (local * near_);
  ray.direction = glm::normalize(r * local);
  return ray;
}

// The view is applied first, so the product takes world points to clip space.
Frustum Camera::frustum() const { return Frustum::from_matrix(projection_matrix() * view_matrix()); }

}  // namespace eng
