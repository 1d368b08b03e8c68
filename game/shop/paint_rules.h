#pragma once
// The paint colour rules: which highlight of the colour panel is lit for the saved colour
// number, which part of an object takes the colour, and which colour of an object's own
// colour table a saved number picks.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace game::shop {

// Highlight `index` (0 based, in button order) is lit exactly when the saved colour number
// is index + 1.
bool highlight_lit(int chosen_color, std::size_t index);

// Where an object takes the colour when it starts, by the first matching rule.
enum class TintTarget {
  ScreenOverlay,  // its name contains "PainFadeObj"
  HealthImage,    // its name contains "healthImage"
  MenuImage,      // the active scene's name contains "Menu"
  Material,       // otherwise: its renderer's own material instance
};
TintTarget tint_target(std::string_view object_name, std::string_view scene_name);

// Entry `chosen_color` of `colors` (entry 0 stands for "no choice"); nothing when the number
// is outside the table, so the object keeps its colour.
std::optional<glm::vec4> paint_colour(const std::vector<glm::vec4>& colors, int chosen_color);

}  // namespace game::shop
