#include "paint/paint_module.h"

#include "paint/bug_fix.h"
#include "paint/decal_properties.h"
#include "paint/graphic_ignore_raycast.h"
#include "paint/painter.h"
#include "paint/painter1.h"
#include "paint/scroll_uv.h"
#include "paint/ui_scaller.h"
#include "paint/ui_scaller1.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/statics.h"

namespace game {

ENG_DESCRIBE(DecalProperties, b) { b.field("size", &DecalProperties::size); }
ENG_DESCRIBE(GraphicIgnoreRaycast, b) {}

void register_paint_module() {
  eng::register_class<Painter>();
  eng::register_class<Painter1>();
  eng::register_class<DecalProperties>();
  eng::register_class<UIScaller>();
  eng::register_class<UIScaller1>();
  eng::register_class<GraphicIgnoreRaycast>();
  eng::register_class<scrollUv>();
  eng::register_class<bugFix>();

  auto& s = eng::statics();
  s.add<std::shared_ptr<eng::Texture>>("UIScaller.current", &UIScaller::current, nullptr);
  s.add<int32_t>("UIScaller.selected", &UIScaller::selected, 0);
  s.add<float>("UIScaller.DecalSize", &UIScaller::DecalSize, 2.0f);
  s.add<std::shared_ptr<eng::Texture>>("UIScaller1.current", &UIScaller1::current, nullptr);
  s.add<int32_t>("UIScaller1.selected", &UIScaller1::selected, 0);
  s.add<float>("UIScaller1.DecalSize", &UIScaller1::DecalSize, 2.0f);
}

}  // namespace game
