#pragma once
// The root of a piece of on-screen UI. The canvas covers the whole screen; its children are
// laid out in reference pixels (1280x720 by default) that are scaled to the real screen.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

// Scale rule: one reference pixel measures min(screen_w / reference_width,
// screen_h / reference_height) screen pixels, so the whole reference layout always fits on
// the screen (on screens wider than 16:9 that is the height ratio). The canvas's rectangle,
// in reference pixels, is the screen size divided by that scale; the canvas object's own
// RectLayout and local scale are not used. A canvas below another canvas starts afresh
// (covers the screen). While a Canvas is disabled nothing under it is drawn or hit.
// Canvases are drawn, and hit-tested, in hierarchy order: a later one lies on top.
class Canvas : public Component {
  ENG_CLASS(Canvas, Component)

 public:
  static constexpr int32_t kDefaultReferenceWidth = 1280;
  static constexpr int32_t kDefaultReferenceHeight = 720;

  int32_t reference_width() const { return reference_width_; }
  int32_t reference_height() const { return reference_height_; }
  // Sizes below 1 are refused with a warning line and the old size kept.
  void set_reference_width(int32_t pixels);
  void set_reference_height(int32_t pixels);

  // Screen pixels per reference pixel on a screen of `screen_size` pixels.
  float scale_factor(glm::vec2 screen_size) const;

 protected:
  // The UI system keeps the list of canvases its hit tests start from.
  void on_attached() override;
  void on_detached() override;

 private:
  int32_t reference_width_ = kDefaultReferenceWidth;
  int32_t reference_height_ = kDefaultReferenceHeight;
};

}  // namespace eng
