/*
 * Describes the text component to the class table, guards its two sizes, and keeps it joined to a
 * render world, if one is found, from attach to detach.
 */
#include "platform/render/world_text.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/render_world.h"

namespace eng {

ENG_DESCRIBE(WorldText, b) {
  b.field(ENG_NAME(text));
  b.field(ENG_NAME(color));
  // Both sizes are bound to their setters, not to the raw members, so a value written through the
  // property meets the same checks.
  b.property<int32_t>(
      "font_size", [](const WorldText& t) { return t.font_size(); },
      [](WorldText& t, int32_t v) { t.set_font_size(v); });
  b.property<float>(
      "character_size", [](const WorldText& t) { return t.character_size(); },
      [](WorldText& t, float v) { t.set_character_size(v); });
}

void WorldText::set_font_size(int pixels) {
  if (pixels < 1) {
    log_warning("world text font size " + std::to_string(pixels) + " is not positive; using 1");
    pixels = 1;
  }
  font_size_ = pixels;
}

void WorldText::set_character_size(float world_units) {
  // The negated comparison also catches NaN, for which every ordering test is false; isfinite then
  // stops infinity.
  if (!(world_units > 0) || !std::isfinite(world_units)) {
    log_warning("world text character size " + std::to_string(world_units) + " is not positive; ignored");
    return;
  }
  character_size_ = world_units;
}

void WorldText::on_attached() {
  if (RenderWorld* w = render_world_for(*this)) w->join(*this);
}

void WorldText::on_detached() {
  if (RenderWorld* w = render_world_for(*this)) w->leave(*this);
}

}  // namespace eng
