#include "platform/input/input_module.h"

#include <memory>

#include "platform/input/input.h"

namespace eng {

void register_input_module() {}

void install_input(Engine& engine) {
  if (engine.service<Input>()) return;
  Input& input = engine.set_service(std::make_shared<Input>());
  engine.add_system(&input);
}

}  // namespace eng
