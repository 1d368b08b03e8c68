/*
 * Registers the paint classes with the engine and describes the two small ones to it.
 */
#include "paint/paint_module.h"

#include "paint/bug_fix.h"
#include "paint/decal_properties.h"
#include "paint/graphic_ignore_raycast.h"
#include "paint/painter.h"
#include "paint/painter1.h"
#include "paint/scroll_uv.h"
#include "paint/ui_scaller.h"
#include "paint/ui_scaller1.h"
#include "platform/engine/class_builder.h"

namespace game {

// These two classes are written out in their headers, so their descriptions sit here beside the
// registration.
ENG_DESCRIBE(DecalProperties, b) { b.field(ENG_NAME(size)); }
ENG_DESCRIBE(GraphicIgnoreRaycast, b) {}

void register_paint_module() {
  eng::register_classes<Painter, Painter1, DecalProperties, UIScaller, UIScaller1, GraphicIgnoreRaycast, scrollUv,
                        bugFix>();
}

}  // namespace game
