#pragma once
// A scene button's way to another scene: loads a scene by name (from the next frame on). The
// tutorial scene's way back to the menu uses it.

#include <string>

#include "platform/engine/behaviour.h"

namespace game {

class SceneLoader : public eng::Behaviour {
  ENG_CLASS(SceneLoader, eng::Behaviour)

 public:
  // Loads the named scene; a name the game has no scene for logs one warning line and
  // changes nothing.
  void LoadScene(const std::string& scene);
};

}  // namespace game
