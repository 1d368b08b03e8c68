/*
 * Registers the UI component classes and sets up the UI of one engine. The two are separate steps:
 * install_ui does not call register_ui_module itself.
 */
#include "platform/ui/ui_module.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/ui_system.h"

namespace eng {

void register_ui_module() {
  register_classes<Canvas, RectLayout, TextWidget, ImageWidget, PictureWidget, ButtonWidget>();
}

void install_ui(Engine& engine) {
  install_input(engine);
  engine.install_system<UiSystem>(engine);
}

}  // namespace eng
