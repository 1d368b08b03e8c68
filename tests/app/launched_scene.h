#pragma once
// A shipped scene launched in a whole game session over a throw-away data folder, for the tests
// that lay out its screens at many window sizes.

#include <string>
#include <vector>

#include "app/modules.h"
#include "app/temporary_folder.h"
#include "scenario/scenario_runner.h"
#include "session/game_session.h"

namespace app {

class LaunchedScene {
 public:
  explicit LaunchedScene(const char* folder_prefix)
      : data_(folder_prefix),
        session_(PAINTBALL_CONTENT_DIR, data_.path(), eng::Durability::process_kill, all_modules()) {}

  // Prepares the session and launches `scene`: empty, or what kept it from starting.
  std::string start(const char* scene) {
    if (data_.path().empty()) return "no temporary data folder could be made";
    std::vector<std::string> errors;
    if (!session_.prepare(errors)) return errors.empty() ? "the session could not be prepared" : errors.front();
    return session_.launch(scene, 0);
  }
  // One frame at the scenario runner's frame length.
  void frame() { session_.frames().play_frame(session_.engine(), ScenarioRunner::kFrameSeconds); }

  GameSession& session() { return session_; }
  eng::Engine& engine() { return session_.engine(); }

 private:
  TemporaryFolder data_;
  GameSession session_;
};

}  // namespace app
