#include "platform/ui/rect_layout.h"

#include <algorithm>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace eng {

ENG_DESCRIBE(RectLayout, b) {
  b.field(ENG_NAME(anchor_min));
  b.field(ENG_NAME(anchor_max));
  b.field(ENG_NAME(pivot));
  b.field(ENG_NAME(size));
  b.field(ENG_NAME(position));
}

namespace ui_layout {

Frame canvas_frame(const Object& canvas_object, glm::vec2 screen_size) {
  const Canvas* canvas = canvas_object.get<Canvas>();
  const float scale = canvas ? canvas->scale_factor(screen_size) : 1.0f;
  return Frame{UiRect{glm::vec2(0.0f), screen_size}, glm::vec2(scale)};
}

Frame child_frame(const Object& child, const Frame& parent) {
  // Without a RectLayout the child fills its parent: stretched anchors, no size, no offset.
  glm::vec2 anchor_min(0.0f), anchor_max(1.0f), pivot(0.5f), size(0.0f), position(0.0f);
  if (const RectLayout* l = child.get<RectLayout>()) {
    anchor_min = l->anchor_min;
    anchor_max = l->anchor_max;
    pivot = l->pivot;
    size = l->size;
    position = l->position;
  }

  const glm::vec2 k = parent.pixels_per_unit;
  const glm::vec2 box_min = parent.rect.min + anchor_min * parent.rect.size();
  const glm::vec2 box_max = parent.rect.min + anchor_max * parent.rect.size();
  const glm::vec2 extent = (box_max - box_min) + size * k;
  const glm::vec2 pivot_point = glm::mix(box_min, box_max, pivot) + position * k;
  const glm::vec2 lo = pivot_point - pivot * extent;

  const glm::vec3 s3 = child.transform().local_scale();
  const glm::vec2 s(s3.x, s3.y);
  const glm::vec2 a = pivot_point + (lo - pivot_point) * s;
  const glm::vec2 b = pivot_point + (lo + extent - pivot_point) * s;
  return Frame{UiRect{glm::min(a, b), glm::max(a, b)}, glm::abs(k * s)};
}

}  // namespace ui_layout

std::optional<UiRect> screen_rect(const Object& object, glm::vec2 screen_size) {
  std::vector<const Object*> chain;  // the object up to (not including) its canvas object
  const Object* canvas_object = nullptr;
  for (const Object* o = &object; o; o = o->parent()) {
    if (o->get<Canvas>()) {
      canvas_object = o;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas_object) return std::nullopt;
  ui_layout::Frame frame = ui_layout::canvas_frame(*canvas_object, screen_size);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ui_layout::child_frame(**it, frame);
  return frame.rect;
}

}  // namespace eng
