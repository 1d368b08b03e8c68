/*
 * Starting the grenade launches one routine that waits out the fuse, starts "Detonate" on the same
 * object and schedules that object's removal.
 */
#include "platform/shooter_kit/grenade.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"

namespace eng {

ENG_DESCRIBE(Grenade, b) { b.field(ENG_NAME(fuse)).field(ENG_NAME(linger)).field(ENG_NAME(exploded)); }

void Grenade::on_start() { start_routine(burn()); }

Routine Grenade::burn() {
  co_await wait_seconds(fuse);
  exploded = true;
  const bool answered = method_receiver(object(), "Detonate") != nullptr;
  if (answered)
    static_cast<void>(call_by_name(object(), "Detonate", std::nullopt, "grenade"));  // refusals logged
  else
    log_warning("grenade '" + object().path() + "': nothing on it answers \"Detonate\"");
  // Detonate is not awaited, so linger must outlast its delay: by default 3 seconds against a
  // mine's 0.2.
  engine().remove(&object(), answered ? linger : 0.0f);
}

}  // namespace eng
