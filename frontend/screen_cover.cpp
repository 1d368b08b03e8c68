/*
 * Finds how much of the start of the UI's draw list one flat colour can replace, and computes that
 * colour. leading_covers tints each item as its button look asks and stops at the first visible
 * item that isn't a plain full-window panel. fold_covers then blends such a list, bottom first,
 * into one opaque colour.
 */
#include "frontend/screen_cover.h"

#include <cmath>

#include "platform/ui/image_widget.h"

namespace frontend {

namespace {

glm::vec4 to_8_bits(glm::vec4 c) { return glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f) / 255.0f; }

}  // namespace

ScreenCovers leading_covers(const std::vector<eng::UiSystem::DrawItem>& items,
                            const std::unordered_map<const eng::UiGraphic*, ButtonState>& looks, glm::vec2 screen) {
  ScreenCovers covers;
  for (const eng::UiSystem::DrawItem& item : items) {
    glm::vec4 color = item.graphic->color;
    if (auto it = looks.find(item.graphic); it != looks.end()) color = button_tint(color, it->second);
    const auto* image = dynamic_cast<const eng::ImageWidget*>(item.graphic);
    const bool whole = image && image->texture.empty() &&
                       (image->fill_method == eng::FillMethod::None || image->fill_amount() >= 1.0f) &&
                       item.rect.min.x <= 0.0f && item.rect.min.y <= 0.0f && item.rect.max.x >= screen.x &&
                       item.rect.max.y >= screen.y;
    if (color.a <= 0.0f) {
      // Counted without a colour, so items can exceed colors.size(): a panel, an invisible item
      // and a text give two items and one colour here, and the loop below trims items to one.
      ++covers.items;  // draws nothing either way
      continue;
    }
    if (!whole) break;
    covers.colors.push_back(color);
    ++covers.items;
  }
  // Invisible items after the last panel stay with the items drawn.
  while (covers.items > 0) {
    const eng::UiGraphic* last = items[covers.items - 1].graphic;
    glm::vec4 color = last->color;
    if (auto it = looks.find(last); it != looks.end()) color = button_tint(color, it->second);
    if (color.a > 0.0f) break;
    --covers.items;
  }
  return covers;
}

glm::vec4 fold_covers(glm::vec4 base, const std::vector<glm::vec4>& covers) {
  glm::vec3 rgb = glm::vec3(to_8_bits(base));
  for (const glm::vec4& c : covers) {
    const glm::vec4 src = to_8_bits(c);
    // White at alpha 0.2 over black gives 51/255; the same panel again gives 0.36, rounded to
    // 92/255.
    rgb = glm::vec3(to_8_bits(glm::vec4(glm::vec3(src) * src.a + rgb * (1.0f - src.a), 1.0f)));
  }
  return glm::vec4(rgb, 1.0f);
}

}  // namespace frontend
