#pragma once
// One process of the game. Once: every module's classes are registered and every scene file
// is read and checked (a broken one stops the game before it starts). Then any number of
// launches, each a new engine (statics back to their defaults, the seed applied) with every
// module installed, the saved-progress store of the data folder as a service, the log file
// "paintball.log" in the data folder and the opening scene loaded.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "names/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/scene_library.h"
#include "platform/store/folder_lock.h"
#include "platform/store/store.h"
#include "session/frame_driver.h"
#include "session/module.h"

namespace app {

class GameSession {
 public:
  // The scene a launch opens when none is named.
  static constexpr const char* kOpeningScene = game::names::kMenuScene;

  GameSession(std::filesystem::path content_dir, std::filesystem::path data_dir, eng::Durability durability,
              std::vector<Module> modules);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The process-wide start: registers the modules' classes, points the asset library at the
  // content folder and reads every scene file. False, with one line per fault in `errors`,
  // when a scene file is broken or the content folder has no scenes.
  [[nodiscard]] bool prepare(std::vector<std::string>& errors);

  // Work done between a launch's reset and its opening scene (a script's setup commands);
  // returns "" or what went wrong.
  using Setup = std::function<std::string(eng::Engine&)>;

  // Ends the running launch, if any, and starts a new one on the same data folder. Returns ""
  // or why the game could not start (then nothing is running).
  [[nodiscard]] std::string launch(std::string_view scene, uint64_t seed, const Setup& setup = {});
  // Ends the running launch: every object's disable and destroy steps run, the store closes.
  void end_launch();

  // Told of each launch once its store is open and its setup applied, just before the opening
  // scene is built (a recorder writes the launch state down here).
  using LaunchObserver = std::function<void(eng::Engine&, std::string_view scene, uint64_t seed)>;
  void set_launch_observer(LaunchObserver observer) { launch_observer_ = std::move(observer); }

  // Every launch from now on keeps its progress in memory only, and the window says `notice`
  // (the data folder is in use by another copy of the game and the player chose to play on).
  void play_without_saving(std::string notice) { without_saving_ = std::move(notice); }
  // Keeps the data folder claimed for this process between launches (see FolderLock).
  void hold_folder(std::shared_ptr<eng::FolderLock> lock) { folder_lock_ = std::move(lock); }
  // The log file every launch appends to; "paintball.log" in the data folder unless set.
  void set_log_file(std::filesystem::path file) { log_file_ = std::move(file); }
  // Whether the launches answer the menus' testing keys (eng::Application::developer_keys).
  void set_developer_keys(bool on) { developer_keys_ = on; }

  // The frames of this session's launches and the work around them (frame_driver.h).
  FrameDriver& frames() { return frames_; }

  bool running() const { return engine_ != nullptr; }
  eng::Engine& engine() const;
  eng::Store& store() const;
  int launches() const { return launches_; }
  const eng::SceneLibrary& scenes() const { return scenes_; }
  const std::filesystem::path& content_dir() const { return content_dir_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }

 private:
  FrameDriver frames_;  // first: participants leave it as the session ends
  std::filesystem::path content_dir_;
  std::filesystem::path data_dir_;
  eng::Durability durability_;
  std::vector<Module> modules_;
  eng::SceneLibrary scenes_;
  std::unique_ptr<eng::Engine> engine_;
  int launches_ = 0;
  std::filesystem::path log_file_;
  bool developer_keys_ = false;
  LaunchObserver launch_observer_;
  std::string without_saving_;
  std::shared_ptr<eng::FolderLock> folder_lock_;
};

}  // namespace app
