#pragma once
// How the window draws the 3D view of the scene it sits in: at `scale` (0 to 1] of the
// window's resolution, stretched over the window with nearest-pixel or linear filtering. A
// slow phone's look draws a quarter of the pixels and stretches them without blending
// neighbours. The first live one counts; none draws at full resolution. What is drawn after
// the 3D view (screen overlays, the UI) stays at the window's resolution.

#include "platform/engine/component.h"

namespace eng {

class ViewResolution : public Component {
  ENG_CLASS(ViewResolution, Component)

 public:
  float scale = 1.0f;
  bool nearest = false;  // stretched pixel by pixel rather than blended

  // `scale` as drawn: within (0, 1], a value outside (or not a number) is full resolution.
  float drawn_scale() const { return scale > 0.0f && scale <= 1.0f ? scale : 1.0f; }

 protected:
  void on_attached() override;
  void on_detached() override;
};

}  // namespace eng
