/*
 * Plugs the input library into an engine as one system.
 */
#include "platform/input/input_module.h"

#include <memory>

#include "platform/input/input.h"

namespace eng {

void register_input_module() {}

void install_input(Engine& engine) { engine.install_system<Input>(); }

}  // namespace eng
