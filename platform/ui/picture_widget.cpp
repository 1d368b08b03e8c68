/*
 * Describes the picture's texture name as a field of the class.
 */
#include "platform/ui/picture_widget.h"

#include "platform/engine/class_builder.h"

namespace eng {

ENG_DESCRIBE(PictureWidget, b) { b.field(ENG_NAME(texture)); }

}  // namespace eng
