#include "platform/kit_hooks/shooter_hooks.h"

#include "platform/engine/engine.h"

namespace eng {

namespace {
ShooterHooks& kit_defaults() {
  static ShooterHooks defaults;  // no state: one serves every launch
  return defaults;
}

// The service a launch holds once hooks were installed in it: them, or none after nullptr.
struct LaunchHooks {
  std::shared_ptr<ShooterHooks> hooks;
};
}  // namespace

ShooterHooks& shooter_hooks(const Engine& engine) {
  const LaunchHooks* installed = engine.service<LaunchHooks>();
  return installed && installed->hooks ? *installed->hooks : kit_defaults();
}

ShooterHooks& shooter_hooks() { return shooter_hooks(engine()); }

void install_shooter_hooks(Engine& engine, std::shared_ptr<ShooterHooks> hooks) {
  if (LaunchHooks* installed = engine.service<LaunchHooks>())
    installed->hooks = std::move(hooks);
  else
    engine.set_service(std::make_shared<LaunchHooks>(LaunchHooks{std::move(hooks)}));
}

void install_shooter_hooks(Engine& engine, ShooterHooks* hooks) {
  // Held without ownership (the aliasing form with no owner): the caller keeps them alive.
  install_shooter_hooks(engine, std::shared_ptr<ShooterHooks>(std::shared_ptr<void>(), hooks));
}

void install_shooter_hooks(ShooterHooks* hooks) { install_shooter_hooks(engine(), hooks); }

}  // namespace eng
