/*
 * Detaches projectiles and fading decals from the object they hang under, so that they do not move
 * or vanish with it.
 */
#include "platform/shooter_kit/stuck_projectile.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/shooter_kit/fading_decal.h"

namespace eng {

ENG_DESCRIBE(StuckProjectile, b) { b.field(ENG_NAME(falling)); }

RigidBody* StuckProjectile::body() const { return object().get<RigidBody>(); }
BoxCollider* StuckProjectile::box() const { return object().get<BoxCollider>(); }

void StuckProjectile::release() {
  object().set_parent(nullptr, true);
  // Body and box are each optional: a projectile lacking either still leaves its parent and
  // becomes usable.
  if (RigidBody* b = body()) b->set_kinematic(false);
  if (BoxCollider* c = box()) c->set_trigger(false);
  object().set_tag("Usable");
  falling = true;
}

void release_stuck_to(Object& object) {
  // The search can return components on `object` itself, hence the comparison that spares them.
  for (FadingDecal* d : object.get_all_in_children<FadingDecal>(true))
    if (&d->object() != &object) d->return_to_pool();
  for (StuckProjectile* s : object.get_all_in_children<StuckProjectile>(true))
    if (&s->object() != &object) s->release();
}

}  // namespace eng
