#pragma once
// A framebuffer of its own (colour and depth) the 3D view is drawn into at less than the
// window's resolution, then stretched over the window, blending neighbouring pixels or taking
// the nearest one; what is drawn after it (screen overlays, the UI) stays at full resolution.

#include <glm/glm.hpp>

#include "frontend/gl_api.h"

namespace frontend {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Binds the target for drawing at `size` pixels (made or remade when the size changes);
  // false, leaving the window's framebuffer bound, when the driver cannot make it.
  [[nodiscard]] bool bind(glm::ivec2 size);
  // Copies the picture over the whole window framebuffer (`window` pixels) and binds that;
  // `nearest`: each window pixel takes the nearest pixel of the picture.
  void stretch_to_window(glm::ivec2 window, bool nearest = false) const;
  // Lets go of the framebuffer (see GpuLoss); the next bind() makes it again.
  void drop(GpuLoss how);

 private:
  void release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  bool failed_ = false;  // this size could not be made; not tried again
};

}  // namespace frontend
