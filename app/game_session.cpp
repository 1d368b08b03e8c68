/*
 * Owns one game engine at a time and builds a new one for each launch. prepare registers the
 * modules' classes and loads the scene files, and has to succeed first because launch looks its
 * scene up among them. launch ends the previous run, installs the modules, opens the store and the
 * log, then builds the opening scene; a failure comes back as text, an empty string means success.
 */
#include "app/game_session.h"

#include <cassert>

#include "platform/engine/assets.h"
#include "platform/engine/log.h"

namespace app {

namespace {
// Paths in log lines are shown whole up to this length.
constexpr std::size_t kShownPath = 4096;
}  // namespace


GameSession::GameSession(std::filesystem::path content_dir, std::filesystem::path data_dir,
                         eng::Durability durability, std::vector<Module> modules)
    : content_dir_(std::move(content_dir)),
      data_dir_(std::move(data_dir)),
      durability_(durability),
      modules_(std::move(modules)) {}

GameSession::~GameSession() {
  // The engine goes first, so that what its teardown logs can still reach the launch's log file.
  end_launch();
  eng::log().set_file({});
}

bool GameSession::prepare(std::vector<std::string>& errors) {
  for (const Module& m : modules_)
    if (m.register_classes) m.register_classes();
  eng::AssetLibrary::set_content_dir(content_dir_);
  if (scenes_.load(content_dir_)) return true;
  errors = scenes_.errors();
  // A failed load leaves the caller at least one message, even when the scene library reported
  // none.
  if (errors.empty()) errors.push_back((content_dir_ / "scenes").string() + ": the scene files cannot be read");
  return false;
}

eng::Engine& GameSession::engine() const {
  assert(engine_ && "no launch is running");
  return *engine_;
}

eng::Store& GameSession::store() const {
  eng::Store* s = engine().service<eng::Store>();
  assert(s && "a running launch always has its store");
  return *s;
}

void GameSession::end_launch() {
  if (!engine_) return;
  engine_.reset();  // removes every object (disable, destroy steps), then drops the services
}

std::string GameSession::launch(std::string_view scene, uint64_t seed, const Setup& setup) {
  end_launch();
  // The previous launch has already ended here, so an unknown scene name leaves no engine running.
  if (!scenes_.has_scene(scene)) {
    std::string known;
    for (const std::string& n : scenes_.scene_names()) known += (known.empty() ? "" : ", ") + n;
    return "cannot launch: there is no scene \"" + std::string(scene) + "\" (scenes: " +
           (known.empty() ? "none" : known) + ")";
  }
  ++launches_;
  engine_ = std::make_unique<eng::Engine>(seed);  // a launch: statics go back to their defaults
  for (const Module& m : modules_)
    if (m.install) m.install(*engine_);
  std::shared_ptr<eng::Store> store(eng::Store::open(data_dir_, durability_));
  engine_->set_service(store);
  if (!eng::log().set_file(data_dir_ / "paintball.log"))
    eng::log_warning("cannot write the log file " + eng::printable((data_dir_ / "paintball.log").string(), kShownPath));
  // A folder's name may hold a newline or other control bytes: escaped, the line stays one line.
  eng::log_info("Launch " + std::to_string(launches_) + ": seed " + std::to_string(seed) + ", data folder " +
                eng::printable(data_dir_.string(), kShownPath) + ", opening scene \"" + eng::printable(scene, kShownPath) +
                "\"");
  // Setup finds the modules and the store in place but no scene loaded yet, so its changes are
  // there when the opening scene is built. A non-empty string from it cancels the launch.
  if (setup) {
    std::string err = setup(*engine_);
    if (!err.empty()) {
      end_launch();
      return err;
    }
  }
  // Told before the scene loads, the observer also hears of a launch whose scene then fails to
  // build, but not of one that setup refused.
  if (launch_observer_) launch_observer_(*engine_, scene, seed);
  engine_->set_scene_source(&scenes_);
  std::string error;
  if (!engine_->load_scene_now(scene, &error)) {
    end_launch();
    return "cannot launch: scene \"" + std::string(scene) + "\" could not be built: " + error;
  }
  return {};
}

}  // namespace app
