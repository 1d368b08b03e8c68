/*
 * Gathers the strip's thumbnails once at creation, then each frame lets scroll_strip move the
 * strip and return a pick, from which the shared statics are refreshed.
 */
#include "game/paint/ui_scaller.h"

#include "game/paint/decal_strip.h"
#include "game/paint/picker_table.h"
#include "platform/engine/assets.h"  // the texture codec of the published statics
#include "platform/engine/class_builder.h"

namespace game {

std::shared_ptr<eng::Texture> UIScaller::current;
int32_t UIScaller::selected = 0;
float UIScaller::DecalSize = 2.0f;

ENG_DESCRIBE(UIScaller, b) { paint::describe_picker(b); }

void UIScaller::on_create() {
  if (Container) images = paint::thumbnails_under(Container->object());
}

void UIScaller::on_frame() {
  const std::optional<int> picked = paint::scroll_strip(Container.get(), images, height, minY);
  if (!picked) return;
  selected = *picked;
  // With 5 thumbnails, selected 0 gives images[4] and 4 gives images[0]; 5 gives k = -1, so
  // current and DecalSize keep their earlier values.
  const int k = static_cast<int>(images.size()) - selected - 1;
  if (selected < 0 || k < 0) return;  // outside the list: only the index is published
  const eng::PictureWidget* thumbnail = images[static_cast<size_t>(k)].get();
  current = paint::plain_texture(thumbnail);
  lastSelected = selected;
  if (const auto size = paint::decal_size(thumbnail)) DecalSize = *size;
}

}  // namespace game
