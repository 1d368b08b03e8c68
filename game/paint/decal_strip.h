#pragma once
// What both decal pickers (UIScaller, UIScaller1) do with their strip of thumbnails each
// frame: measure it, scroll it by the mouse wheel, read the selection, and look up the
// selected thumbnail's texture and decal size.

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/render/texture.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/rect_layout.h"

namespace game::paint {

// The picture (raw image) widgets of the active objects at and under `container`, in
// hierarchy order.
std::vector<eng::Ref<eng::PictureWidget>> thumbnails_under(const eng::Object& container);

// One frame's scroll of the strip: `height` becomes the last thumbnail's rectangle height,
// `rest_y` the strip's vertical screen position when it is still 0, then the strip moves by
// the wheel (picker_rules.h). Returns the selection; nothing, changing nothing, when there is
// no strip or no thumbnail to measure.
std::optional<int> scroll_strip(eng::RectLayout* container, const std::vector<eng::Ref<eng::PictureWidget>>& thumbnails,
                                float& height, float& rest_y);

// The thumbnail's texture when it is a plain 2D texture; nothing for a render target, no
// texture or a name no texture answers to.
std::shared_ptr<eng::Texture> plain_texture(const eng::PictureWidget* thumbnail);

// The `size` of the DecalProperties on the thumbnail's object, if it has one.
std::optional<float> decal_size(const eng::PictureWidget* thumbnail);

}  // namespace game::paint
