/*
 * Fits a rectangle to the player's control layout or to a menu's needs, working from the scene's
 * own rectangle, which on_create reads before on_late_frame first writes over it. Each late frame
 * measures the screen, turns the minimum size from points into reference pixels, and passes it
 * with the design to placed or menu_placed. Since the result comes from the design and not from
 * the current rectangle, mirroring and growth do not pile up from frame to frame.
 */
#include "platform/touch_kit/control_placement.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(ControlPlacement, b) { b.field(ENG_NAME(resize)).field(ENG_NAME(menu)).field(ENG_NAME(spread)); }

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
    // Minimum and maximum trade places as they are mirrored, so the minimum stays the lower one:
    // anchors 0.7 to 0.9 become 0.1 to 0.3.
    out.anchor_min.x = 1.0f - design.anchor_max.x;
    out.anchor_max.x = 1.0f - design.anchor_min.x;
    out.pivot.x = 1.0f - design.pivot.x;
    out.position.x = -design.position.x;
  }
  const bool fixed_size = design.anchor_min == design.anchor_max;
  const float smaller = std::min(design.size.x, design.size.y);
  if (resize && fixed_size && smaller > 0.0f) {
    // One factor for both sides keeps the shape: a 100 by 50 design at size 0.5 with a minimum of
    // 44 takes 0.88, not 0.5, and becomes 88 by 44. A negative size setting counts as zero.
    const float factor = std::max(std::max(layout.size, 0.0f), minimum_units / smaller);
    out.size = design.size * factor;
  }
  return out;
}

ControlPlacement::Rect ControlPlacement::menu_placed(const Rect& design, bool resize, float minimum_units,
                                                     float stretch) {
  Rect out = design;
  const bool fixed_size = design.anchor_min == design.anchor_max;
  // Only rows about the parent's middle stretch apart: what hangs from an edge keeps its place.
  if (design.anchor_min.y == 0.5f && design.anchor_max.y == 0.5f) {
    out.position.y *= stretch;
    if (fixed_size) out.size.y *= stretch;
  }
  // The minimum comes after the stretch, so height already gained counts towards it.
  if (resize && fixed_size && design.size.x > 0.0f && design.size.y > 0.0f)
    out.size = glm::max(out.size, glm::vec2(minimum_units));
  return out;
}

float ControlPlacement::stretch(float points_per_unit, float room) {
  // Written as negated comparisons so that NaN also gives 1; past this line the clamp's upper
  // bound is above its lower one.
  if (!(points_per_unit > 0.0f) || !(room > 1.0f)) return 1.0f;
  // At 0.5 points per unit the wish is 2, but a room of 1.6 holds it to 1.6.
  return std::clamp(1.0f / points_per_unit, 1.0f, room);
}

void ControlPlacement::on_create() {
  if (const RectLayout* r = object().get<RectLayout>()) design_ = read(*r);
}

float ControlPlacement::canvas_room() const {
  const UiSystem* ui = engine().service<UiSystem>();
  for (const Object* o = &object(); o && ui; o = o->parent()) {
    if (const Canvas* canvas = o->get<Canvas>()) {
      const glm::vec2 screen = ui->screen_size();
      const float scale = canvas->scale_factor(screen);
      if (!(scale > 0.0f) || canvas->reference_height() < 1) return 1.0f;
      return screen.y / scale / static_cast<float>(canvas->reference_height());
    }
  }
  return 1.0f;
}

void ControlPlacement::on_late_frame() {
  RectLayout* r = object().get<RectLayout>();
  const VirtualControls* controls = engine().service<VirtualControls>();
  const UiSystem* ui = engine().service<UiSystem>();
  if (!r || !design_ || !controls || !ui) return;
  // Screen pixels per reference pixel here: the rectangle's screen size over its layout size,
  // a ratio its own size does not change.
  float minimum_units = 0.0f;
  float pixels_per_unit = 0.0f;
  const auto on_screen = ui->screen_rect(object());
  const auto units = layout_size(object(), ui->screen_size());
  // When nothing can be measured both values stay zero, which turns off the minimum and the spread
  // for this frame.
  if (on_screen && units && units->x > 0.0f && on_screen->size().x > 0.0f) {
    pixels_per_unit = on_screen->size().x / units->x;
    // With 3 pixels to a point and 2 to a unit, 44 points need 66 units.
    minimum_units = ControlLayout::kMinimumPoints * controls->pixels_per_point() / pixels_per_unit;
  }
  Rect want = *design_;
  if (!menu) {
    want = placed(*design_, controls->control_layout(), resize, minimum_units);
  } else {
    float by = 1.0f;
    if (spread && pixels_per_unit > 0.0f) by = stretch(pixels_per_unit / controls->pixels_per_point(), canvas_room());
    want = menu_placed(*design_, resize, minimum_units, by);
  }
  // The live rectangle is compared too, so a change made to it elsewhere is overwritten, while an
  // unchanged one is not written again.
  if (applied_ && *applied_ == want && read(*r) == want) return;
  write(*r, want);
  applied_ = want;
}

}  // namespace eng
