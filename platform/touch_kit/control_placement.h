#pragma once
// Where an on-screen control sits as the player has laid the controls out (the launch's
// VirtualControls::control_layout): on the side the scene put it, or mirrored to the other
// side of its parent for a left-handed player, and drawn at the player's size but never
// smaller than ControlLayout::kMinimumPoints on this screen. It goes beside the RectLayout of
// each control and of each read-out that swaps sides with them (the ammunition, the health
// bar), which keep their size (`resize` off). The scene's rectangle is the design: the
// placement is worked out from it afresh whenever the layout or the screen changes.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/touch_kit/control_tuning.h"
#include "platform/ui/rect_layout.h"

namespace eng {

class ControlPlacement : public Behaviour {
  ENG_CLASS(ControlPlacement, Behaviour)

 public:
  bool resize = true;  // the size setting and the minimum apply (rectangles of a fixed size only)
  // A menu or panel button (or what is laid out beside one): the player's hand and control
  // size leave it alone, and each side grows to the minimum on its own, so a wide button in a
  // row of them stays as wide as designed.
  bool menu = false;
  // Where a reference pixel is smaller than a point and the canvas has room above and below its
  // reference box (a phone held upright), the vertical position and a fixed height are stretched
  // by up to the ratio, so rows of grown buttons keep their gaps (what is anchored to an edge
  // keeps its place). Every object of a panel that
  // is placed off its parent's middle row carries it, so the panel stretches as one.
  bool spread = false;

  // The scene's rectangle of a control in the layout: mirrored left to right when left-handed;
  // a rectangle of fixed size (equal anchors) with `resize` grown or shrunk by the layout's
  // size, keeping its shape, and then grown until its smaller side is at least
  // `minimum_units` reference pixels.
  struct Rect {
    glm::vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, size{100.0f}, position{0.0f};
    bool operator==(const Rect&) const = default;
  };
  static Rect placed(const Rect& design, const ControlLayout& layout, bool resize, float minimum_units);
  // The scene's rectangle of a menu object: anchored on its parent's middle row, its position's
  // height and a fixed height times `stretch`; then (with `resize`, a fixed size only) each side at least
  // `minimum_units`.
  static Rect menu_placed(const Rect& design, bool resize, float minimum_units, float stretch);
  // The vertical stretch of a canvas whose reference pixel measures `points_per_unit` points and
  // whose rectangle is `room` times its reference height: the points per unit brought back up
  // towards one, never past the room.
  static float stretch(float points_per_unit, float room);

  void on_create() override;
  void on_start() override { on_late_frame(); }
  void on_late_frame() override;

 private:
  // The canvas's rectangle over its reference height (1 where the reference box fills it).
  float canvas_room() const;

  std::optional<Rect> design_;
  std::optional<Rect> applied_;
};

}  // namespace eng
