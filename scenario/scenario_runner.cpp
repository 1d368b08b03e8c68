/*
 * Plays the lines of a parsed script in order until one fails or the game quits. `run` prepares
 * every line first, then hands each to `run_line`, which launches the game if the command needs it
 * and turns exceptions into failure text. Command actions call back into the runner to launch,
 * step frames and count expectations, so `quit_`, `failed_` and `line_` are shared between them
 * and the loop.
 */
#include "scenario/scenario_runner.h"

#include <cmath>
#include <exception>

#include "platform/engine/log.h"

namespace app {

namespace {
// A failure line quotes what the game shows; a runaway text stops here.
constexpr size_t kMaxFailure = 2000;
}  // namespace

ScenarioRunner::ScenarioRunner(GameSession& session, const ScenarioCommands& commands, std::ostream& out, uint64_t seed)
    : session_(session), commands_(commands), out_(out), seed_(seed) {
  session_.set_developer_keys(true);  // scenarios press the menus' testing keys
}

void ScenarioRunner::set_developer_keys(bool on) {
  session_.set_developer_keys(on);
  if (running()) engine().application().set_developer_keys(on);
}

int ScenarioRunner::frames_for(double seconds) {
  if (seconds <= 0) return 0;
  // The small subtraction keeps rounding noise from costing a frame: 0.11 s gives 6.6 and so 7
  // frames, while a product of 6.00000001 still gives 6.
  return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

void ScenarioRunner::after_next_frame(std::function<void()> work) { after_frame_.push_back(std::move(work)); }

void ScenarioRunner::add_setup(std::function<std::string(eng::Engine&)> step) {
  // The line is stored now because the step runs later, during a launch that another line may
  // trigger, and its error must name the line that asked for it.
  setup_.push_back({line_, line_text_, std::move(step)});
}

std::string ScenarioRunner::launch(std::string_view scene) {
  after_frame_.clear();  // input waiting for a frame belongs to the launch that is ending
  quit_ = false;
  GameSession::Setup setup;
  const bool first = !setup_applied_;
  // `setup_applied_` turns true only after a launch succeeds, so a failed first launch leaves the
  // steps to be run by the next one.
  if (first) {
    setup = [this](eng::Engine& engine) -> std::string {
      for (const SetupStep& s : setup_) {
        std::string err = s.step(engine);
        if (!err.empty()) return "line " + std::to_string(s.line) + " (" + s.text + "): " + err;
      }
      return {};
    };
  }
  std::string err = session_.launch(scene, seed_, setup);
  if (err.empty() && first) setup_applied_ = true;
  return err;
}

int ScenarioRunner::step_frames(int count, float unscaled_dt) {
  int played = 0;
  for (; played < count && !quit_; ++played) {
    eng::Engine& e = engine();
    session_.frames().play_frame(e, unscaled_dt);
    ++frames_;
    // The queue is emptied before the work runs, so work that calls `after_next_frame` waits for
    // the following frame instead of growing the vector being walked.
    std::vector<std::function<void()>> due = std::move(after_frame_);
    after_frame_.clear();
    for (auto& work : due) work();
    if (e.application().quit_requested()) quit_ = true;
  }
  return played;
}

std::string ScenarioRunner::run_line(const ScriptLine& line) {
  if (line.entry->needs_game && !running()) {
    std::string err = launch(GameSession::kOpeningScene);
    if (!err.empty()) return err;
  }
  try {
    return line.entry->run(*this, line.args);
  } catch (const std::exception& e) {
    return std::string("the game stopped with an error: ") + e.what();
  } catch (...) {
    return "the game stopped with an unknown error";
  }
}

int ScenarioRunner::run(const Script& script) {
  file_ = script.file;
  int exit_code = 0;
  for (const ScriptLine& line : script.lines)
    if (line.entry->prepare) line.entry->prepare(line.args);
  for (const ScriptLine& line : script.lines) {
    line_ = line.number;
    line_text_ = line.command;
    if (!line.args.empty()) line_text_.append(" ").append(echo(line.args));
    // An action may already have counted its failure through `record_expectation`; comparing with
    // this value keeps one failing line from adding two.
    const int failed_before = failed_;
    const std::string written = line.args.empty() ? line.command : line.command + " " + spell(line.args);
    session_.frames().report_script_command(line.command, written, false);
    std::string failure = run_line(line);
    session_.frames().report_script_command(line.command, written, true);
    if (!failure.empty()) {
      if (failed_ == failed_before) ++failed_;  // a failing command counts like an expectation
      out_ << file_ << ":" << line_ << ": " << eng::printable(failure, kMaxFailure);
      if (!line.round.empty()) out_ << " (" << line.round << ")";
      out_ << std::endl;
      exit_code = 1;
      break;
    }
    // Catches a quit requested outside `step_frames`, by a command that played no frame.
    if (!quit_ && running() && engine().application().quit_requested()) quit_ = true;
    if (quit_) {
      out_ << file_ << ":" << line_ << ": the game quit; the run ends here" << std::endl;
      break;
    }
  }
  return exit_code;
}

void ScenarioRunner::print_totals() { out_ << passed_ << " passed, " << failed_ << " failed" << std::endl; }

}  // namespace app
