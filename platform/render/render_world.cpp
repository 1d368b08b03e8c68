/*
 * Answers which camera and view resolution setting are in effect by scanning the lists in order on
 * each call, so a change in what is live shows at the next call.
 */
#include "platform/render/render_world.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/view_resolution.h"

namespace eng {

void RenderWorld::set_screen_size(int width, int height) {
  // Refusing such sizes keeps both stored sides above zero.
  if (width <= 0 || height <= 0) {
    log_warning("screen size " + std::to_string(width) + " x " + std::to_string(height) + " is not positive; keeping " +
                std::to_string(screen_size_.x) + " x " + std::to_string(screen_size_.y));
    return;
  }
  screen_size_ = {width, height};
}

const Camera* RenderWorld::screen_camera() const {
  for (const Camera* c : cameras_)
    if (c->live() && !c->target_texture()) return c;
  return nullptr;
}

const ViewResolution* RenderWorld::view_resolution() const {
  for (const ViewResolution* r : resolutions_)
    if (r->live()) return r;
  return nullptr;
}

RenderWorld* render_world_for(const Component& component) {
  // Templates are turned away before the engine is asked for its world.
  if (component.object().is_template()) return nullptr;
  return component.engine().service<RenderWorld>();
}

}  // namespace eng
