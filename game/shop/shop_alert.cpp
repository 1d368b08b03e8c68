/*
 * Finds the shop's pop-up by name and reads or changes its open state purely through its local
 * scale, so a closed pop-up remains an active object.
 */
#include "game/shop/shop_alert.h"

#include "platform/engine/engine.h"
#include "platform/render/approx_equal.h"

namespace game::shop {

bool alert_scale_is_open(glm::vec3 local_scale) { return eng::approx_equal(local_scale, kAlertOpenScale); }

eng::Object* find_alert() { return eng::engine().find(kAlertObjectName); }

bool close_alert_if_open() {
  eng::Object* alert = find_alert();
  if (!alert || !alert_scale_is_open(alert->transform().local_scale())) return false;
  alert->transform().set_local_scale(kAlertClosedScale);
  return true;
}

}  // namespace game::shop
