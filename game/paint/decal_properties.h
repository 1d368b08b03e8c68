#pragma once
// The decal size a thumbnail of the decal picker stands for (world units across).

#include "platform/engine/behaviour.h"

namespace game {

class DecalProperties : public eng::Behaviour {
  ENG_CLASS(DecalProperties, eng::Behaviour)

 public:
  float size = 2.0f;  // normally set on the scene object
};

}  // namespace game
