/*
 * Registers the fields graphics share and names a graphic for warnings.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace eng {

ENG_DESCRIBE(UiGraphic, b) {
  b.field(ENG_NAME(color));
  b.field(ENG_NAME(raycast_target));
}

// Checks attached_ first, since object() needs an owner.
std::string UiGraphic::where() const {
  return attached_ ? std::string("'").append(object().path()).append("'") : "an unattached widget";
}

}  // namespace eng
