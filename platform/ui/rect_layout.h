#pragma once
// Where a UI object sits: its rectangle relative to its parent's (anchors, pivot, size,
// anchored position, in reference pixels), and the screen rectangle that results from the
// parent chain up to the canvas, including each object's local scale.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class Object;

// An axis-aligned screen rectangle in pixels (origin lower-left, y up); min <= max.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Half-open: the left and lower edges belong to the rectangle, the right and upper do not,
  // so a rectangle of zero width or height (an object at scale 0) contains no point.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The rectangle of a UI object inside its parent's rectangle.
//  - anchor_min / anchor_max: corners of the anchor box as fractions (0..1) of the parent's
//    rectangle, (0, 0) its lower-left and (1, 1) its upper-right corner.
//  - size: reference pixels added to the anchor box's extent. With both anchors equal it is
//    the rectangle's size; with anchors stretched over the parent, (0, 0) means exactly the
//    anchor box and (-20, -20) ten pixels in on every side.
//  - pivot: the point of the rectangle (fractions of its size) that `position` places and
//    that the object's local scale shrinks or grows around.
//  - position: reference pixels from the anchor box's point at `pivot` to the rectangle's pivot.
// An object without a RectLayout fills its parent's rectangle (stretched anchors, size 0).
// Rotation is not part of UI layout; a negative scale does not mirror the layout.
class RectLayout : public Component {
  ENG_CLASS(RectLayout, Component)

 public:
  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 position{0.0f, 0.0f};
};

// The screen rectangle of `object` on a screen of `screen_size` pixels: the rectangle of the
// nearest Canvas on the object or its ancestors is the whole screen, scaled by the canvas
// scale factor; each object below it is placed in its parent's rectangle and then scaled by
// its own local scale (x and y) around its pivot. Nothing when no canvas is above the object.
// Activity is not looked at: this is geometry only.
std::optional<UiRect> screen_rect(const Object& object, glm::vec2 screen_size);

// An object's pivot point on a screen of `screen_size` pixels: its "world position" on the
// screen-space canvas. Nothing when no canvas is above the object.
std::optional<glm::vec2> pivot_on_screen(const Object& object, glm::vec2 screen_size);
// Moves the object by its RectLayout's position so that its pivot lands on `point` (screen
// pixels). False, changing nothing, when it has no RectLayout or no canvas is above it.
bool move_pivot_to(Object& object, glm::vec2 point, glm::vec2 screen_size);
// The rectangle's width and height in its parent's reference pixels, before the object's own
// scale (for stretched anchors, the anchor box plus `size`). Nothing when no canvas is above.
std::optional<glm::vec2> layout_size(const Object& object, glm::vec2 screen_size);

namespace ui_layout {

// The placement of one object's children: their parent's screen rectangle and the screen
// pixels one reference pixel measures at this depth (canvas scale times every local scale).
struct Frame {
  UiRect rect;
  glm::vec2 pixels_per_unit{1.0f};
};

// The frame of a canvas object on a screen of `screen_size` pixels.
Frame canvas_frame(const Object& canvas_object, glm::vec2 screen_size);
// The frame of `child` (laid out by its RectLayout, or filling `parent`) inside `parent`.
Frame child_frame(const Object& child, const Frame& parent);

}  // namespace ui_layout

}  // namespace eng
