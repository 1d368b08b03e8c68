#include "platform/ui/picture_widget.h"

#include "platform/engine/class_builder.h"

namespace eng {

ENG_DESCRIBE(PictureWidget, b) { b.field("texture", &PictureWidget::texture); }

}  // namespace eng
