/*
 * Turns anchors, pivots, sizes and local scales into screen rectangles, and moves an object's
 * pivot to a given screen point. A Frame carries a rectangle and its pixels per reference pixel
 * down the tree: canvas_frame starts it and child_frame derives the next level from it. The
 * queries climb to the nearest canvas and then work back down, so each call computes the whole
 * chain afresh and caches nothing.
 */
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

  // Anchors are fractions of the parent's pixels, while size and position are reference pixels and
  // need the factor k. On one axis, a parent from 0 to 400 with k 2, anchors and pivot 0.5, size
  // 100 and position 10 gives a box at 200, an extent of 200, a pivot at 220 and a lower edge at
  // 120.
  const glm::vec2 k = parent.pixels_per_unit;
  const glm::vec2 box_min = parent.rect.min + anchor_min * parent.rect.size();
  const glm::vec2 box_max = parent.rect.min + anchor_max * parent.rect.size();
  const glm::vec2 extent = (box_max - box_min) + size * k;
  const glm::vec2 pivot_point = glm::mix(box_min, box_max, pivot) + position * k;
  const glm::vec2 lo = pivot_point - pivot * extent;

  const glm::vec3 s3 = child.transform().local_scale();
  const glm::vec2 s(s3.x, s3.y);
  // Scales both corners around the pivot, which itself stays put. With the pivot at 220, edges 120
  // and 320 at scale 0.5 become 170 and 270.
  const glm::vec2 a = pivot_point + (lo - pivot_point) * s;
  const glm::vec2 b = pivot_point + (lo + extent - pivot_point) * s;
  // A negative scale swaps the corners, so min and max restore the order UiRect requires, and abs
  // keeps the unit factor from turning negative for the children.
  return Frame{UiRect{glm::min(a, b), glm::max(a, b)}, glm::abs(k * s)};
}

}  // namespace ui_layout

namespace {

// The frame an object is laid out in: its parent's (the canvas's for a child of the canvas
// object). Nothing for a canvas object itself or an object with no canvas above it.
std::optional<ui_layout::Frame> parent_frame(const Object& object, glm::vec2 screen_size) {
  std::vector<const Object*> chain;  // the object's ancestors up to (not including) the canvas
  const Object* canvas_object = nullptr;
  // A canvas covers the screen whatever its parent is, so even one nested under another canvas has
  // no parent frame.
  if (object.get<Canvas>()) return std::nullopt;
  for (const Object* o = object.parent(); o; o = o->parent()) {
    if (o->get<Canvas>()) {
      canvas_object = o;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas_object) return std::nullopt;
  ui_layout::Frame frame = ui_layout::canvas_frame(*canvas_object, screen_size);
  // The chain was gathered from the nearest ancestor upwards, but each frame needs its parent's
  // first, hence the reverse walk.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ui_layout::child_frame(**it, frame);
  return frame;
}

// The object's anchor box inside its parent's frame, and its layout values.
struct Placement {
  glm::vec2 box_min, box_max, pivot, size, position;
};
// The fallback values must match those in child_frame, or pivot_on_screen and screen_rect would
// disagree about an object without a RectLayout.
Placement placement(const Object& object, const ui_layout::Frame& parent) {
  glm::vec2 anchor_min(0.0f), anchor_max(1.0f), pivot(0.5f), size(0.0f), position(0.0f);
  if (const RectLayout* l = object.get<RectLayout>()) {
    anchor_min = l->anchor_min;
    anchor_max = l->anchor_max;
    pivot = l->pivot;
    size = l->size;
    position = l->position;
  }
  return {parent.rect.min + anchor_min * parent.rect.size(), parent.rect.min + anchor_max * parent.rect.size(), pivot,
          size, position};
}

}  // namespace

std::optional<UiRect> screen_rect(const Object& object, glm::vec2 screen_size) {
  if (object.get<Canvas>()) return ui_layout::canvas_frame(object, screen_size).rect;
  const std::optional<ui_layout::Frame> parent = parent_frame(object, screen_size);
  if (!parent) return std::nullopt;
  return ui_layout::child_frame(object, *parent).rect;
}

std::optional<glm::vec2> pivot_on_screen(const Object& object, glm::vec2 screen_size) {
  if (object.get<Canvas>()) return ui_layout::canvas_frame(object, screen_size).rect.center();
  const std::optional<ui_layout::Frame> parent = parent_frame(object, screen_size);
  if (!parent) return std::nullopt;
  const Placement p = placement(object, *parent);
  // The object's own local scale is left out because scaling happens around this very point.
  return glm::mix(p.box_min, p.box_max, p.pivot) + p.position * parent->pixels_per_unit;
}

bool move_pivot_to(Object& object, glm::vec2 point, glm::vec2 screen_size) {
  RectLayout* layout = object.get<RectLayout>();
  const std::optional<ui_layout::Frame> parent = parent_frame(object, screen_size);
  if (!layout || !parent) return false;
  // Has a value here: a parent frame was found, so the object is no canvas itself and has one
  // above it.
  const std::optional<glm::vec2> now = pivot_on_screen(object, screen_size);
  const glm::vec2 k = parent->pixels_per_unit;
  if (!(k.x > 0.0f) || !(k.y > 0.0f)) return false;  // a parent at scale 0 cannot place anything
  // The screen distance is divided by k to get reference pixels: with k 2, a point 30 pixels to
  // the right adds 15 to position.x.
  layout->position += (point - *now) / k;
  return true;
}

std::optional<glm::vec2> layout_size(const Object& object, glm::vec2 screen_size) {
  if (object.get<Canvas>()) {
    const ui_layout::Frame f = ui_layout::canvas_frame(object, screen_size);
    return f.rect.size() / f.pixels_per_unit;
  }
  const std::optional<ui_layout::Frame> parent = parent_frame(object, screen_size);
  if (!parent) return std::nullopt;
  const Placement p = placement(object, *parent);
  const glm::vec2 k = parent->pixels_per_unit;
  // An axis on which the parent has scale 0 counts as a box of 0 instead of dividing by zero. The
  // object's size is already in reference pixels, so it is added after the division.
  const glm::vec2 box = p.box_max - p.box_min;
  // The anchor box is in screen pixels; back to the parent's reference pixels.
  return glm::vec2(k.x > 0.0f ? box.x / k.x : 0.0f, k.y > 0.0f ? box.y / k.y : 0.0f) + p.size;
}

}  // namespace eng
