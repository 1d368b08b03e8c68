#pragma once
// Plays a checked scenario script against the game, headless: each command in turn, frames
// of exactly 1/60 s of unscaled time, an implicit launch before the first command that needs
// a running game, and expectations counted. The first failure prints "FILE:LINE: ..." (inside
// a `repeat`, with the round it failed in) and ends the run; a quit request from the game (an
// "Exit" button) ends it cleanly. The run ends with the line "N passed, M failed"
// (print_totals).

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/scenario_commands.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace app {

class ScenarioRunner {
 public:
  // Unscaled seconds of one frame.
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // How long `until` waits when no "within" is given, in seconds.
  static constexpr double kDefaultWait = 10.0;

  ScenarioRunner(GameSession& session, const ScenarioCommands& commands, std::ostream& out, uint64_t seed);

  // Plays every line. Returns the exit code: 0 when nothing failed, 1 after a failure.
  int run(const Script& script);
  // The closing line "N passed, M failed" (expectations, and the command that failed).
  void print_totals();

  // ---- for commands ----
  GameSession& session() { return session_; }
  const ScenarioCommands& commands() const { return commands_; }
  bool running() const { return session_.running(); }
  // The running game; only for commands that need it (the runner launches before them).
  eng::Engine& engine() { return session_.engine(); }

  // Starts the game (again) on `scene`. The first launch applies the setup given before it.
  // Returns "" or why the game could not start.
  [[nodiscard]] std::string launch(std::string_view scene);

  // Plays `count` frames (of `unscaled_dt` each, 1/60 s unless given); stops early when the
  // game asks to quit. Returns the frames played.
  int step_frames(int count, float unscaled_dt = kFrameSeconds);
  // Frames that cover `seconds` of unscaled time (rounded up).
  static int frames_for(double seconds);
  // The game asked to quit: the run ends once the current command returns.
  bool quit_requested() const { return quit_; }
  // Runs `work` once the next frame has been played (a key is down for exactly one frame).
  void after_next_frame(std::function<void()> work);

  // Setup commands given before the first launch (`pref`, `static`) are kept and run right
  // after that launch's reset; `step` returns "" or what went wrong.
  void add_setup(std::function<std::string(eng::Engine&)> step);
  uint64_t seed() const { return seed_; }
  void set_seed(uint64_t seed) { seed_ = seed; }
  // The menus' testing keys (on in every scenario unless `devkeys off`), for the running
  // launch and the later ones.
  void set_developer_keys(bool on);

  std::ostream& out() { return out_; }
  // Keeps `helper`, something a command set up (the bot), alive for as long as this run.
  void keep_for_run(std::shared_ptr<void> helper) { kept_.push_back(std::move(helper)); }
  // Counts one expectation (expect, until).
  void record_expectation(bool passed) { passed ? ++passed_ : ++failed_; }

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  long long frames_played() const { return frames_; }
  const std::string& file() const { return file_; }
  // The data folder of the game the script plays.
  const std::filesystem::path& data_dir() const { return session_.data_dir(); }
  int line_number() const { return line_; }

 private:
  struct SetupStep {
    int line;
    std::string text;
    std::function<std::string(eng::Engine&)> step;
  };
  [[nodiscard]] std::string run_line(const ScriptLine& line);

  GameSession& session_;
  const ScenarioCommands& commands_;
  std::ostream& out_;
  uint64_t seed_;
  std::vector<SetupStep> setup_;
  bool setup_applied_ = false;
  std::vector<std::function<void()>> after_frame_;
  bool quit_ = false;
  int passed_ = 0;
  int failed_ = 0;
  long long frames_ = 0;
  std::string file_;
  int line_ = 0;
  std::string line_text_;
  std::vector<std::shared_ptr<void>> kept_;  // last, so it goes first
};

}  // namespace app
