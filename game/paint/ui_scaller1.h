#pragma once
// The decal picker with mouse-button icons: the strip of UIScaller (same fields and the same
// scroll and selection), and in addition the icons of the left, right and middle mouse
// buttons grow towards 1.5 while their button is held and shrink back to 1 after. It
// publishes the texture every frame but the decal size only when the selection changes, and
// only a selection inside the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/rect_layout.h"

namespace game {

class UIScaller1 : public eng::Behaviour {
  ENG_CLASS(UIScaller1, eng::Behaviour)

 public:
  static std::shared_ptr<eng::Texture> current;
  static int32_t selected;
  static float DecalSize;

  // Icons grow towards this scale while held, at this rate; shrink back at the other.
  static constexpr float kHeldScale = 1.5f;
  static constexpr float kGrowRate = 10.0f;
  static constexpr float kShrinkRate = 5.0f;

  eng::Ref<eng::RectLayout> LeftClick, RightClick, ScrollClick, TestButton;
  eng::Ref<eng::RectLayout> Container;
  int32_t lastSelected = 0;
  float height = 0.0f;
  std::vector<eng::Ref<eng::PictureWidget>> images;
  float minY = 0.0f;

  void on_create() override;
  void on_frame() override;
};

}  // namespace game
