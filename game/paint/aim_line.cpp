/*
 * Casts the ray that both painters use to find their targets; without a physics service the list
 * is empty and their loops do nothing.
 */
#include "game/paint/aim_line.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace game::paint {

std::vector<eng::RayHit> hits_along(const eng::Object& aim) {
  eng::PhysicsWorld* physics = aim.engine().service<eng::PhysicsWorld>();
  if (!physics) return {};
  const eng::Transform& t = aim.transform();
  return physics->raycast_all(t.position(), t.forward(), eng::PhysicsWorld::kInfinity, kDefaultRayLayers);
}

}  // namespace game::paint
