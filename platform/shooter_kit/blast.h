#pragma once
// One explosion's damage and push, shared by mines, grenades and explosive props. Every solid
// collider on the blast layers within 1.5 × `radius` of the centre whose line to the centre is
// clear (nothing but the exploding object, or the target itself, in the way) is reached once:
// NPC-layer colliders through the game's mine hook when a mine exploded
// (ShooterHooks::mine_hit_npc), else - and on every other layer - the damage receiver on the
// collider's object (on the prop layer the one blast_prop_receiver picks for a prop, none for
// a mine) takes `damage` as an explosion (an NPC at most once per blast, however many
// of its parts are reached). Every rigid body reached is pushed away from the centre with
// `force` × its mass over `radius`, lifted by `upwards`.

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_query.h"

namespace eng {

class Collider;
class Engine;
class Mine;
class Object;

struct BlastSettings {
  float damage = 200.0f;
  float radius = 3.0f;  // the push's range; damage reaches 1.5 × this
  LayerMask mask = kAllLayers;
  float force = 15.0f;   // per kilogram of the body pushed
  float upwards = 3.0f;  // world units the push's centre is moved down
};

struct BlastReport {
  std::vector<Collider*> reached;  // colliders with a clear line, in the order found
  int damaged = 0;                 // receivers that took the damage
  int pushed = 0;                  // bodies pushed
};

// `source` is the exploding object (its own colliders are never reached) and `mine` its mine
// component, if it has one. The report's pointers are valid until the end of the frame.
BlastReport explode(Engine& engine, glm::vec3 centre, const BlastSettings& settings, Object* source, Mine* mine);

}  // namespace eng
