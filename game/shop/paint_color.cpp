/*
 * Applies the saved colour to one of several components of its object. on_start asks
 * shop::tint_target which component that is, while on_enable handles just the menu scene, through
 * the same tint_image helper. The colour is looked up in the store at each call, so enabling a
 * menu object again picks up a newer choice.
 */
#include "game/shop/paint_color.h"

#include "game/common/scene_routes.h"
#include "game/shop/paint_rules.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/store/store_access.h"
#include "platform/ui/image_widget.h"

namespace game {

ENG_DESCRIBE(PaintColor, b) { b.field(ENG_NAME(colors)); }

namespace {
std::optional<glm::vec4> chosen_colour(const std::vector<glm::vec4>& colors) {
  return shop::paint_colour(colors, eng::store().get_int(keys::kGetColor));
}
void missing(const eng::Object& o, const char* what) {
  eng::log_warning("PaintColor on \"" + o.path() + "\" has no " + what + " to tint");
}
}  // namespace

void PaintColor::tint_image() {
  const auto colour = chosen_colour(colors);
  // A saved number without a table entry leaves the image untouched and logs nothing; the warning
  // is for a missing widget.
  if (!colour) return;
  if (auto* image = object().get<eng::ImageWidget>())
    image->color = *colour;
  else
    missing(object(), "image widget");
}

void PaintColor::on_enable() {
  // Outside the menu scene, enabling changes nothing and the tint comes from on_start.
  if (flow::is_menu_scene(engine().scene_name())) tint_image();
}

void PaintColor::on_start() {
  switch (shop::tint_target(object().name(), engine().scene_name())) {
    case shop::TintTarget::ScreenOverlay: {
      const auto colour = chosen_colour(colors);
      if (!colour) return;
      if (auto* overlay = object().get<eng::ScreenOverlay>())
        overlay->color = *colour;
      else
        missing(object(), "screen overlay");
      break;
    }
    case shop::TintTarget::HealthImage:
    // Both targets are image widgets on this object, so they share one path.
    case shop::TintTarget::MenuImage:
      tint_image();
      break;
    case shop::TintTarget::Material: {
      const auto colour = chosen_colour(colors);
      if (!colour) return;
      if (auto* renderer = object().get<eng::Renderer>())
        renderer->material()->set_color(*colour);
      else
        missing(object(), "renderer");
      break;
    }
  }
}

}  // namespace game
