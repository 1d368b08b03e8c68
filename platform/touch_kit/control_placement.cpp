#include "platform/touch_kit/control_placement.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(ControlPlacement, b) { b.field(ENG_NAME(resize)); }

namespace {

ControlPlacement::Rect read(const RectLayout& r) { return {r.anchor_min, r.anchor_max, r.pivot, r.size, r.position}; }

void write(RectLayout& r, const ControlPlacement::Rect& p) {
  r.anchor_min = p.anchor_min;
  r.anchor_max = p.anchor_max;
  r.pivot = p.pivot;
  r.size = p.size;
  r.position = p.position;
}

}  // namespace

ControlPlacement::Rect ControlPlacement::placed(const Rect& design, const ControlLayout& layout, bool resize,
                                                float minimum_units) {
  Rect out = design;
  if (layout.left_handed) {
    out.anchor_min.x = 1.0f - design.anchor_max.x;
    out.anchor_max.x = 1.0f - design.anchor_min.x;
    out.pivot.x = 1.0f - design.pivot.x;
    out.position.x = -design.position.x;
  }
  const bool fixed_size = design.anchor_min == design.anchor_max;
  const float smaller = std::min(design.size.x, design.size.y);
  if (resize && fixed_size && smaller > 0.0f) {
    const float factor = std::max(std::max(layout.size, 0.0f), minimum_units / smaller);
    out.size = design.size * factor;
  }
  return out;
}

void ControlPlacement::on_create() {
  if (const RectLayout* r = object().get<RectLayout>()) design_ = read(*r);
}

void ControlPlacement::on_late_frame() {
  RectLayout* r = object().get<RectLayout>();
  const VirtualControls* controls = engine().service<VirtualControls>();
  const UiSystem* ui = engine().service<UiSystem>();
  if (!r || !design_ || !controls || !ui) return;
  // Screen pixels per reference pixel here: the rectangle's screen size over its layout size,
  // a ratio its own size does not change.
  float minimum_units = 0.0f;
  const auto on_screen = ui->screen_rect(object());
  const auto units = layout_size(object(), ui->screen_size());
  if (on_screen && units && units->x > 0.0f && on_screen->size().x > 0.0f) {
    const float pixels_per_unit = on_screen->size().x / units->x;
    minimum_units = ControlLayout::kMinimumPoints * controls->pixels_per_point() / pixels_per_unit;
  }
  const Rect want = placed(*design_, controls->control_layout(), resize, minimum_units);
  if (applied_ && *applied_ == want && read(*r) == want) return;
  write(*r, want);
  applied_ = want;
}

}  // namespace eng
