/*
 * Registers the kit's classes and, for each engine, installs the UI and then the VirtualControls
 * system.
 */
#include "platform/touch_kit/touch_kit_module.h"

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/touch_kit/button_key.h"
#include "platform/touch_kit/control_placement.h"
#include "platform/touch_kit/touch_button.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/ui_module.h"

namespace eng {

void register_touch_kit_module() {
  register_class<TouchControl>();
  register_class<TouchJoystick>();
  register_class<TouchPad>();
  register_class<TouchButton>();
  register_class<ButtonKey>();
  register_class<KeyboardHint>();
  register_class<ControlPlacement>();
}

void install_touch_kit(Engine& engine) {
  install_ui(engine);  // input and the UI latch first
  // Its frame_begin reads keys, mouse and fingers and hit-tests the UI, so placed ahead of them it
  // would work from the previous frame's state.
  engine.install_system<VirtualControls>(engine);
}

}  // namespace eng
