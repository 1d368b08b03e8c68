/*
 * Passes a scene name on to the engine only after checking that a scene source exists and has that
 * name, so a wrong name leaves the current scene running.
 */
#include "game/flow/scene_loader.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game {

ENG_DESCRIBE(SceneLoader, b) { b.method(ENG_NAME(LoadScene)); }

void SceneLoader::LoadScene(const std::string& scene) {
  const eng::SceneSource* source = engine().scene_source();
  if (!source || !source->has_scene(scene)) {
    eng::log_warning("SceneLoader: there is no scene \"" + scene + "\" to load");
    return;
  }
  engine().load_scene(scene);
}

}  // namespace game
