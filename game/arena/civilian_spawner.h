#pragma once
// The civilians of an arena: at start it places one to three bystanders on four consecutive
// civilian spots that begin at the spawn index of the latest enemy the squad spawner placed
// (held to 19 at most, written back), which templates at which spots depending on the level.

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class civilianSpawner : public eng::Behaviour {
  ENG_CLASS(civilianSpawner, eng::Behaviour)

 public:
  // Set on the scene object.
  std::vector<eng::Ref<eng::Object>> civPosition;  // civilian spots (positions only), 23 or more
  std::vector<eng::Ref<eng::Object>> civilian;     // the two civilian templates
  std::vector<eng::Ref<eng::Object>> distCivilians;
  float civDistance = 0.0f;
  // The four consecutive spot indices of this match.
  int32_t randCivPos1 = 0;
  int32_t randCivPos2 = 0;
  int32_t randCivPos3 = 0;
  int32_t randCivPos4 = 0;

  void on_start() override;
};

}  // namespace game
