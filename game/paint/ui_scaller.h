#pragma once
// The decal picker: a vertical strip of decal thumbnails scrolled with the mouse wheel. Every
// frame it scrolls the strip, works out the selection (counted from the end of the list) and
// publishes the selected thumbnail's plain 2D texture and decal size as static values. A
// selection outside the list publishes only the index. Nothing else in the game reads them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/rect_layout.h"

namespace game {

class UIScaller : public eng::Behaviour {
  ENG_CLASS(UIScaller, eng::Behaviour)

 public:
  static std::shared_ptr<eng::Texture> current;  // the selected decal texture
  static int32_t selected;                       // the selected index, from the end of the list
  static float DecalSize;                        // the selected thumbnail's size (2 at start)

  // Set on the scene object (the button icons only UIScaller1 animates; TestButton unused).
  eng::Ref<eng::RectLayout> LeftClick, RightClick, ScrollClick, TestButton;
  eng::Ref<eng::RectLayout> Container;  // the strip that holds the thumbnails
  int32_t lastSelected = 0;
  float height = 0.0f;                               // one thumbnail's height, from the last one
  std::vector<eng::Ref<eng::PictureWidget>> images;  // found when the object is created
  float minY = 0.0f;                                 // the strip's resting height; 0: not taken yet

  void on_create() override;
  void on_frame() override;
};

}  // namespace game
