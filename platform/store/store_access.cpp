/*
 * Looks the store up in the engine's services, registering an empty one if absent.
 */
#include "platform/store/store_access.h"

#include "platform/engine/engine.h"

namespace eng {

Store& store() {
  Engine& e = engine();
  if (auto* s = e.service<Store>()) return *s;
  return e.set_service(std::shared_ptr<Store>(Store::open_in_memory()));
}

}  // namespace eng
