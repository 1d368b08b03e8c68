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

  // The scene's rectangle of a control in the layout: mirrored left to right when left-handed;
  // a rectangle of fixed size (equal anchors) with `resize` grown or shrunk by the layout's
  // size, keeping its shape, and then grown until its smaller side is at least
  // `minimum_units` reference pixels.
  struct Rect {
    glm::vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, size{100.0f}, position{0.0f};
    bool operator==(const Rect&) const = default;
  };
  static Rect placed(const Rect& design, const ControlLayout& layout, bool resize, float minimum_units);

  void on_create() override;
  void on_start() override { on_late_frame(); }
  void on_late_frame() override;

 private:
  std::optional<Rect> design_;
  std::optional<Rect> applied_;
};

}  // namespace eng
