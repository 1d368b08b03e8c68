#pragma once
// A UI picture that shows a whole texture (by name; the renderer resolves it) tinted by a
// colour, with no fill: for photographs, previews and textures painted at run time.

#include <string>

#include "platform/ui/ui_graphic.h"

namespace eng {

class PictureWidget : public UiGraphic {
  ENG_CLASS(PictureWidget, UiGraphic)

 public:
  std::string texture;
};

}  // namespace eng
