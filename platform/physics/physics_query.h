#pragma once
// What the physics queries take and give back: layer masks (bit i selects layer i), whether
// trigger colliders are seen, and the record of one ray hit.

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

class Collider;
class Object;
class RigidBody;

// Bit i selects objects on layer i (0..31). Objects on a layer outside 0..31 are seen only by
// kAllLayers.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : 0; }
// True when an object on `layer` passes `mask`.
constexpr bool layer_in_mask(int layer, LayerMask mask) { return mask == kAllLayers || (layer_bit(layer) & mask) != 0; }

// Whether a query reports trigger colliders.
enum class TriggerQuery { Ignore, Include };

// One collider crossed by a ray or a line.
struct RayHit {
  Collider* collider = nullptr;
  Object* object = nullptr;   // the collider's object
  RigidBody* body = nullptr;  // the rigid body carrying the collider, or nullptr for static geometry
  glm::vec3 point{0.0f};      // where the ray enters the collider (world units)
  glm::vec3 normal{0.0f};     // unit surface normal there, facing the ray's origin
  float distance = 0.0f;      // from the ray's origin to `point` (world units)
};

}  // namespace eng
