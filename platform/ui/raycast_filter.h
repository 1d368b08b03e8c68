#pragma once
// A question the UI asks a graphic's object before the graphic may catch a pointer: a
// component that also derives from RaycastFilter can let touches and clicks pass through.

#include <glm/glm.hpp>

namespace eng {

// Mixed into a component (usually a behaviour, by multiple inheritance). While the component
// is enabled, a graphic on the same object is hit at a point only if accepts_ray says so.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  // `screen_point`: pixels, origin lower-left, y up. False lets the pointer pass through to
  // whatever lies below the graphic.
  virtual bool accepts_ray(glm::vec2 screen_point) const = 0;
};

}  // namespace eng
