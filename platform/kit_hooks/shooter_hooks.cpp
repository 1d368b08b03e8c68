#include "platform/kit_hooks/shooter_hooks.h"

namespace eng {

namespace {
ShooterHooks& kit_defaults() {
  static ShooterHooks defaults;
  return defaults;
}
ShooterHooks* installed = nullptr;
}  // namespace

ShooterHooks& shooter_hooks() { return installed ? *installed : kit_defaults(); }

void install_shooter_hooks(ShooterHooks* hooks) { installed = hooks; }

}  // namespace eng
