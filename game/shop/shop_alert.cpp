#include "game/shop/shop_alert.h"

#include "platform/engine/engine.h"

namespace game::shop {

eng::Object* find_alert() { return eng::engine().find(kAlertObjectName); }

bool close_alert_if_open() {
  eng::Object* alert = find_alert();
  if (!alert || !alert_scale_is_open(alert->transform().local_scale())) return false;
  alert->transform().set_local_scale(kAlertClosedScale);
  return true;
}

}  // namespace game::shop
