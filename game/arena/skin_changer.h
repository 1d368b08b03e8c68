#pragma once
// A character's list of alternative skins (materials). It is carried as scene data only:
// nothing reads it and the behaviour does nothing.

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/render/material.h"

namespace game {

class skinChanger : public eng::Behaviour {
  ENG_CLASS(skinChanger, eng::Behaviour)

 public:
  std::vector<std::shared_ptr<eng::Material>> skin;
};

}  // namespace game
