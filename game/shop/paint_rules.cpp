/*
 * Pure decisions for the paint colour, free of store and scene access: callers pass in the saved
 * number and the names.
 */
#include "game/shop/paint_rules.h"

#include "names/scene_names.h"

namespace game::shop {

bool highlight_lit(int chosen_color, std::size_t index) {
  // The test for 1 or more comes before the cast, since a negative number would turn into a huge
  // unsigned one.
  return chosen_color >= 1 && static_cast<std::size_t>(chosen_color) == index + 1;
}

TintTarget tint_target(std::string_view object_name, std::string_view scene_name) {
  // Object names are tested before the scene, so an overlay inside the menu scene still gets
  // ScreenOverlay.
  if (object_name.find(names::kPainFlashTemplate) != std::string_view::npos) return TintTarget::ScreenOverlay;
  if (object_name.find(names::kHealthImage) != std::string_view::npos) return TintTarget::HealthImage;
  if (scene_name.find(names::kMenuScene) != std::string_view::npos) return TintTarget::MenuImage;
  return TintTarget::Material;
}

std::optional<glm::vec4> paint_colour(const std::vector<glm::vec4>& colors, int chosen_color) {
  // With 4 entries, 0 to 3 pick a colour, while 4 and -1 give nothing.
  if (chosen_color < 0 || static_cast<std::size_t>(chosen_color) >= colors.size()) return std::nullopt;
  return colors[static_cast<std::size_t>(chosen_color)];
}

}  // namespace game::shop
