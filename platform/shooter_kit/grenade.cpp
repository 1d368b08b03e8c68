#include "platform/shooter_kit/grenade.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(Grenade, b) {
  b.field("fuse", &Grenade::fuse).field("linger", &Grenade::linger).field("exploded", &Grenade::exploded);
}

void Grenade::on_start() { start_routine(burn()); }

Routine Grenade::burn() {
  co_await wait_seconds(fuse);
  exploded = true;
  bool answered = false;
  for (const auto& c : object().components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || b == this || !b->live()) continue;
    if (const MethodInfo* m = b->class_info().method("Detonate"); m && m->arg == ArgKind::None) {
      m->call(*b, "");
      answered = true;
      break;
    }
  }
  if (!answered) log_warning("grenade '" + object().path() + "': nothing on it answers \"Detonate\"");
  engine().remove(&object(), answered ? linger : 0.0f);
}

}  // namespace eng
