/*
 * Starts a timer each time it is enabled; when that fires, the whole object is deactivated, not
 * just this component.
 */
#include "game/arena/alert_disable.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace game {

ENG_DESCRIBE(AlertDisable, b) {
  b.field(ENG_NAME(timeToActiveFalse));
  b.method(ENG_NAME(disableAlert));
}

void AlertDisable::on_enable() { call_later(&AlertDisable::disableAlert, timeToActiveFalse); }

void AlertDisable::disableAlert() { object().set_active(false); }

}  // namespace game
