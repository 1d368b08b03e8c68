/*
 * Holds a framebuffer with a colour texture and a depth buffer, so that the scene can be drawn at
 * a size of its own. The caller binds it with bind(), draws, then calls stretch_to_window() to
 * copy the colour to the window. The objects are rebuilt only when the requested size changes, and
 * a failure is remembered for that size.
 */
#include "frontend/offscreen_target.h"

#include "platform/engine/log.h"

namespace frontend {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

// Unless the loss is Dropped, the names are forgotten without a delete. Zeroing size_ makes the
// next bind() of a real size build everything anew.
void OffscreenTarget::drop(GpuLoss how) {
  if (how == GpuLoss::Dropped) release();
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
  failed_ = false;
}

bool OffscreenTarget::bind(glm::ivec2 size) {
  if (size != size_) {
    release();
    // Recorded even if the build fails below, so that the same size is not tried, and the warning
    // not logged, on every call.
    size_ = size;
    failed_ = false;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      eng::log_warning("window: the scene cannot be drawn at a lower resolution; it is drawn at full resolution");
      release();
      failed_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (failed_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
  return true;
}

void OffscreenTarget::stretch_to_window(glm::ivec2 window, bool nearest) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                    nearest ? GL_NEAREST : GL_LINEAR);
  // Leaves the window bound with its full viewport for whatever is drawn next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
}

}  // namespace frontend
