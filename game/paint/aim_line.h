#pragma once
// The painters' aim line: a ray from an object's position along its forward direction,
// unlimited in length, on the default layers, that collects every collider it passes through
// (nearest first), not only the first.

#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/physics_query.h"

namespace game::paint {

// Every layer but 2, the layer of objects that rays leave alone.
inline constexpr eng::LayerMask kDefaultRayLayers = eng::kAllLayers & ~eng::layer_bit(2);

// The colliders on `aim`'s line; none when its launch has no physics.
std::vector<eng::RayHit> hits_along(const eng::Object& aim);

}  // namespace game::paint
