/*
 * Describes the root of the component class chain and handles a component's enabled state.
 */
#include "platform/engine/component.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace eng {

const ClassInfo& Component::static_class() {
  // The null base ends every walk along the chain.
  static const ClassInfo info = ClassInfo::build<Component>("Component", nullptr);
  return info;
}

void Component::describe(ClassBuilder<Component>& builder) {
  builder.property<bool>(
      "enabled", [](const Component& c) { return c.enabled(); }, [](Component& c, bool v) { c.set_enabled(v); });
}

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::set_enabled(bool enabled) {
  // An unchanged value stops here, so on_enabled_changed runs only on a real change, with the new
  // state already stored.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  on_enabled_changed();
}

bool Component::live() const { return enabled_ && object_ && !object_->is_template() && object_->active(); }

}  // namespace eng
