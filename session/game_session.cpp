#include "session/game_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/build_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/check.h"
#include "platform/engine/log.h"

namespace app {

namespace {

// Makes `path` a regular file of the player's alone (mode 0600) unless it is one already;
// false when it is a link, a pipe or anything else that is not followed.
bool open_private_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && st.st_uid == geteuid() && (st.st_mode & 077) != 0) fchmod(fd, st.st_mode & 0700);
  ::close(fd);
  return regular;
}

// Paths in log lines are shown whole up to this length.
constexpr std::size_t kShownPath = 4096;

}  // namespace

GameSession::GameSession(std::filesystem::path content_dir, std::filesystem::path data_dir, eng::Durability durability,
                         std::vector<Module> modules)
    : content_dir_(std::move(content_dir)),
      data_dir_(std::move(data_dir)),
      durability_(durability),
      modules_(std::move(modules)),
      log_file_(data_dir_ / "paintball.log") {}

GameSession::~GameSession() {
  end_launch();
  static_cast<void>(eng::log().set_file({}));  // closing the file cannot fail
}

bool GameSession::prepare(std::vector<std::string>& errors) {
  for (const Module& m : modules_)
    if (m.register_classes) m.register_classes();
  eng::AssetLibrary::set_content_dir(content_dir_);
  if (scenes_.load(content_dir_)) return true;
  errors = scenes_.errors();
  if (errors.empty()) errors.push_back((content_dir_ / "scenes").string() + ": the scene files cannot be read");
  return false;
}

eng::Engine& GameSession::engine() const {
  ENG_CHECK(engine_ && "no launch is running");
  return *engine_;
}

eng::Store& GameSession::store() const {
  return engine().require<eng::Store>();  // a running launch always has its store
}

void GameSession::end_launch() {
  if (!engine_) return;
  engine_.reset();  // removes every object (disable, destroy steps), then drops the services
}

std::string GameSession::launch(std::string_view scene, uint64_t seed, const Setup& setup) {
  end_launch();
  if (!scenes_.has_scene(scene)) {
    std::string known;
    for (const std::string& n : scenes_.scene_names()) known += (known.empty() ? "" : ", ") + n;
    return "cannot launch: there is no scene \"" + std::string(scene) +
           "\" (scenes: " + (known.empty() ? "none" : known) + ")";
  }
  ++launches_;
  engine_ = std::make_unique<eng::Engine>(seed);  // a launch: statics go back to their defaults
  engine_->application().set_developer_keys(developer_keys_);
  for (const Module& m : modules_)
    if (m.install) m.install(*engine_);
  std::shared_ptr<eng::Store> store(without_saving_.empty() ? eng::Store::open(data_dir_, durability_)
                                                            : eng::Store::open_in_memory(without_saving_));
  engine_->set_service(store);
  store->join_frames(*engine_);  // a frame's writes land together when it ends
  // A copy playing without saving leaves the data folder's log to the copy that owns the folder;
  // a log of its own (one file per launch elsewhere) is still written.
  if (without_saving_.empty() || log_file_ != data_dir_ / "paintball.log") {
    if (!open_private_file(log_file_) || !eng::log().set_file(log_file_))
      eng::log_warning("cannot write the log file " + eng::printable(log_file_.string(), kShownPath));
  }
  // A folder's name may hold a newline or other control bytes: escaped, the line stays one line.
  eng::log_info(std::string("paintball ") + game::settings::kVersion + ", launch " + std::to_string(launches_) +
                ": seed " + std::to_string(seed) + ", content folder " +
                eng::printable(content_dir_.string(), kShownPath) + ", data folder " +
                eng::printable(data_dir_.string(), kShownPath) + ", opening scene \"" +
                eng::printable(scene, kShownPath) + "\"");
  if (setup) {
    std::string err = setup(*engine_);
    if (!err.empty()) {
      end_launch();
      return err;
    }
  }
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
