/*
 * Turns the wheel movement of one frame into a new strip position and a selected index, with the
 * arithmetic left to picker_rules. The caller keeps the thumbnail list, the height and the rest
 * position between frames and passes them back in.
 */
#include "game/paint/decal_strip.h"

#include "game/paint/decal_properties.h"
#include "game/paint/picker_rules.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace game::paint {

namespace {
// Without a UI system the input's default screen size stands in, so the layout can still be
// measured.
glm::vec2 screen_of(const eng::Engine& engine) {
  if (const auto* ui = engine.service<eng::UiSystem>()) return ui->screen_size();
  return {static_cast<float>(eng::Input::kDefaultScreenWidth), static_cast<float>(eng::Input::kDefaultScreenHeight)};
}
}  // namespace

std::vector<eng::Ref<eng::PictureWidget>> thumbnails_under(const eng::Object& container) {
  std::vector<eng::Ref<eng::PictureWidget>> out;
  for (eng::PictureWidget* p : container.get_all_in_children<eng::PictureWidget>()) out.emplace_back(p);
  return out;
}

std::optional<int> scroll_strip(eng::RectLayout* container, const std::vector<eng::Ref<eng::PictureWidget>>& thumbnails,
                                float& height, float& rest_y) {
  // The last thumbnail is measured for the whole strip, so the arithmetic takes all thumbnails to
  // be equally high.
  if (!container || thumbnails.empty() || !thumbnails.back()) return std::nullopt;
  eng::Engine& engine = container->engine();
  const glm::vec2 screen = screen_of(engine);
  const auto last = eng::layout_size(thumbnails.back()->object(), screen);
  const auto strip = eng::layout_size(container->object(), screen);
  const auto at = eng::pivot_on_screen(container->object(), screen);
  // All three measurements must succeed before height and rest_y are written; a failure leaves the
  // caller's values as they were.
  if (!last || !strip || !at) return std::nullopt;
  height = last->y;
  // Zero marks a rest position not taken yet. Later frames must pass the stored value back, as
  // both the clamp and the selection count from it.
  if (rest_y == 0.0f) rest_y = at->y;
  const eng::Input* input = engine.service<eng::Input>();
  const float wheel = input ? input->wheel_delta() : 0.0f;
  // With a strip of 1000, thumbnails of 100 and a rest position of 500, one notch moves y from 500
  // to 400 and the selection from 0 to 1.
  const float y = scrolled_position(at->y, wheel, height, strip->y, rest_y);
  eng::move_pivot_to(container->object(), {at->x, y}, screen);
  return selection(strip->y, y, rest_y, height);
}

std::shared_ptr<eng::Texture> plain_texture(const eng::PictureWidget* thumbnail) {
  if (!thumbnail || thumbnail->texture.empty()) return nullptr;
  std::string error;
  auto texture = eng::assets().get<eng::Texture>(thumbnail->texture, error);
  return texture && !texture->is_render_target() ? texture : nullptr;
}

std::optional<float> decal_size(const eng::PictureWidget* thumbnail) {
  if (!thumbnail) return std::nullopt;
  const DecalProperties* p = thumbnail->object().get<DecalProperties>();
  return p ? std::optional<float>(p->size) : std::nullopt;
}

}  // namespace game::paint
