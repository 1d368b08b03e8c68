/*
 * Holds a canvas's reference size at 1 or more, turns it into a scale factor, and tells the UI
 * system when the canvas is attached or detached. The described properties go through the setters,
 * so a size written by name passes the same check as one set from code.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_system.h"

namespace eng {

namespace {
bool acceptable(const char* what, int32_t pixels, int32_t kept) {
  if (pixels >= 1) return true;
  log_warning("canvas: " + std::string(what) + " " + std::to_string(pixels) + " refused (at least 1); keeping " +
              std::to_string(kept));
  return false;
}
}  // namespace

void Canvas::set_reference_width(int32_t pixels) {
  if (acceptable("reference width", pixels, reference_width_)) reference_width_ = pixels;
}

void Canvas::set_reference_height(int32_t pixels) {
  if (acceptable("reference height", pixels, reference_height_)) reference_height_ = pixels;
}

void Canvas::on_attached() {
  if (UiSystem* ui = engine().service<UiSystem>()) ui->canvas_attached(*this);
}

void Canvas::on_detached() {
  if (UiSystem* ui = engine().service<UiSystem>()) ui->canvas_detached(*this);
}

// With the default 1280x720, a 2560x1080 screen gives min(2, 1.5) = 1.5. Both divisors are at
// least 1, because the defaults are and the setters refuse less.
float Canvas::scale_factor(glm::vec2 screen_size) const {
  return std::min(screen_size.x / static_cast<float>(reference_width_),
                  screen_size.y / static_cast<float>(reference_height_));
}

ENG_DESCRIBE(Canvas, b) {
  b.property<int32_t>(
      "reference_width", [](const Canvas& c) { return c.reference_width(); },
      [](Canvas& c, int32_t v) { c.set_reference_width(v); });
  b.property<int32_t>(
      "reference_height", [](const Canvas& c) { return c.reference_height(); },
      [](Canvas& c, int32_t v) { c.set_reference_height(v); });
}

}  // namespace eng
