/*
 * Registers the physics component classes and adds a PhysicsWorld to an engine as one of its
 * systems.
 */
#include "platform/physics/physics_module.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace eng {

void register_physics_module() {
  register_classes<Collider, BoxCollider, SphereCollider, CapsuleCollider, CylinderCollider, ConeCollider, HullCollider,
                   RigidBody, CharacterMover>();
}

// The argument goes on to PhysicsWorld's constructor, which keeps the engine by reference.
void install_physics(Engine& engine) { engine.install_system<PhysicsWorld>(engine); }

}  // namespace eng
