/*
 * Climbs from an object to its nearest canvas, then works the layout frames back down to read the
 * vertical scale.
 */
#include "frontend/ui_scale.h"

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace frontend {

float ui_pixel_scale(const eng::Object& object, glm::vec2 screen) {
  std::vector<const eng::Object*> chain;
  const eng::Object* canvas = nullptr;
  for (const eng::Object* o = &object; o; o = o->parent()) {
    if (o->get<eng::Canvas>()) {
      canvas = o;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas) return 1.0f;
  eng::ui_layout::Frame frame = eng::ui_layout::canvas_frame(*canvas, screen);
  // Each frame is computed from its parent's, so the chain, gathered from the object upwards, is
  // walked in reverse.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = eng::ui_layout::child_frame(**it, frame);
  return frame.pixels_per_unit.y;
}

}  // namespace frontend
