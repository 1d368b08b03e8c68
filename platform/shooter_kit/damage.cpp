/*
 * Finds who takes a blow, on the object itself or by walking up its parents; disabled receivers
 * are passed over, so the walk continues past an object having only those.
 */
#include "platform/shooter_kit/damage.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"

namespace eng {

ENG_DESCRIBE(DamageReceiver, b) {}

DamageReceiver* damage_receiver_of(Object& object) {
  for (auto* receiver : object.get_all<DamageReceiver>())
    if (receiver->enabled()) return receiver;
  return nullptr;
}

DamageReceiver* damage_receiver_above(Object& object) {
  for (Object* o = &object; o; o = o->parent())
    if (DamageReceiver* receiver = damage_receiver_of(*o)) return receiver;
  return nullptr;
}

}  // namespace eng
