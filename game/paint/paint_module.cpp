/*
 * Registers the paint classes. DecalProperties and GraphicIgnoreRaycast are written wholly in
 * their headers, so their class tables stand here.
 */
#include "game/paint/paint_module.h"

#include "game/paint/bug_fix.h"
#include "game/paint/decal_properties.h"
#include "game/paint/graphic_ignore_raycast.h"
#include "game/paint/painter.h"
#include "game/paint/painter1.h"
#include "game/paint/scroll_uv.h"
#include "game/paint/ui_scaller.h"
#include "game/paint/ui_scaller1.h"
#include "platform/engine/class_builder.h"

namespace game {

// Publishes the size that decal_size reads from a thumbnail's object.
ENG_DESCRIBE(DecalProperties, b) { b.field(ENG_NAME(size)); }
ENG_DESCRIBE(GraphicIgnoreRaycast, b) {}

void register_paint_module() {
  eng::register_classes<Painter, Painter1, DecalProperties, UIScaller, UIScaller1, GraphicIgnoreRaycast, scrollUv,
                        bugFix>();
}

}  // namespace game
