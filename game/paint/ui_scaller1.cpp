#include "game/paint/ui_scaller1.h"

#include <glm/glm.hpp>

#include "game/paint/decal_strip.h"
#include "game/paint/picker_table.h"
#include "platform/engine/assets.h"  // the texture codec of the published statics
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace game {

std::shared_ptr<eng::Texture> UIScaller1::current;
int32_t UIScaller1::selected = 0;
float UIScaller1::DecalSize = 2.0f;

ENG_DESCRIBE(UIScaller1, b) { paint::describe_picker(b); }

void UIScaller1::on_create() {
  if (Container) images = paint::thumbnails_under(Container->object());
}

namespace {
// Moves the icon's local scale towards the held or the resting size by this frame's share.
void ease_icon(eng::RectLayout* icon, bool held, float dt) {
  if (!icon) return;
  const float target = held ? UIScaller1::kHeldScale : 1.0f;
  const float t = glm::clamp(dt * (held ? UIScaller1::kGrowRate : UIScaller1::kShrinkRate), 0.0f, 1.0f);
  eng::Transform& tr = icon->object().transform();
  tr.set_local_scale(glm::mix(tr.local_scale(), glm::vec3(target), t));
}
}  // namespace

void UIScaller1::on_frame() {
  // The icons first: measuring and scrolling the strip are one call below, and the icons are
  // not part of the strip, so the order of the two does not change what either sees.
  if (const eng::Input* input = engine().service<eng::Input>()) {
    const float dt = engine().time().delta();
    ease_icon(LeftClick.get(), input->mouse_held(0), dt);
    ease_icon(RightClick.get(), input->mouse_held(1), dt);
    ease_icon(ScrollClick.get(), input->mouse_held(2), dt);
  }
  const std::optional<int> picked = paint::scroll_strip(Container.get(), images, height, minY);
  if (!picked) return;
  selected = *picked;
  if (selected < 0 || selected >= static_cast<int>(images.size())) return;
  const eng::PictureWidget* thumbnail = images[images.size() - static_cast<size_t>(selected) - 1].get();
  current = paint::plain_texture(thumbnail);
  if (selected != lastSelected) {
    lastSelected = selected;
    if (const auto size = paint::decal_size(thumbnail)) DecalSize = *size;
  }
}

}  // namespace game
