#pragma once
// The physics library's entry points: register its component classes (process-wide, once is
// enough) and give an engine its physics world (at each launch).

namespace eng {

class Engine;

// Registers Collider, BoxCollider, SphereCollider, CapsuleCollider, CylinderCollider,
// ConeCollider, HullCollider, RigidBody and CharacterMover by name. Safe to call again.
void register_physics_module();

// Creates the engine's PhysicsWorld (its physics service and system) unless it has one;
// colliders and bodies already on the engine's objects join it.
void install_physics(Engine& engine);

}  // namespace eng
