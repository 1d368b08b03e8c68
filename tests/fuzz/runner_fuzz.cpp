// Fuzz target: the scenario runner playing short scripts against the shipped game. A script
// that parses is played (at most a few seconds of game time, so each input stays quick):
// every command either works or fails with one line; nothing crashes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/modules.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "scenario/script_values.h"
#include "session/game_session.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr long long kMaxFrames = 300;  // 5 seconds of play per input
constexpr size_t kMaxLines = 40;
constexpr int kMaxLaunches = 2;  // building the menu scene is the slowest step there is

struct Game {
  Game()
      : session(PAINTBALL_CONTENT_DIR, fuzz::scratch_dir() / "runner", eng::Durability::process_kill,
                app::all_modules()) {
    app::add_program_commands(app::all_modules(), commands);
    std::vector<std::string> errors;
    fuzz::require(session.prepare(errors), "the shipped scenes load");
  }
  app::GameSession session;
  app::ScenarioCommands commands;
};

// The frames a script may play at most; above kMaxFrames the input is skipped.
long long frames_of(const app::Script& script) {
  long long frames = 0;
  for (const app::ScriptLine& line : script.lines) {
    const app::Args& a = line.args;
    if (line.command == "frames") frames += *app::parse_integer(a[0].text);
    if (line.command == "wait") frames += app::ScenarioRunner::frames_for(*app::parse_number(a[0].text));
    if (line.command == "until") {
      double seconds = app::ScenarioRunner::kDefaultWait;
      if (a.size() >= 3 && a[a.size() - 2].text == "within" && !a[a.size() - 2].quoted)
        seconds = *app::parse_number(a.back().text);
      frames += app::ScenarioRunner::frames_for(seconds);
    }
    frames += 1;  // a launch or a one-frame input
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  static Game game;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::Script script;
  std::vector<std::string> errors;
  if (!app::parse_script("fuzz.txt", text, game.commands, script, errors)) return 0;
  if (script.lines.size() > kMaxLines || frames_of(script) > kMaxFrames) return 0;
  int launches = 0;
  for (const app::ScriptLine& line : script.lines) {
    if (line.command == "dump") return 0;  // prints the whole tree: slow, and checked by tests
    if ((line.command == "launch" || line.command == "relaunch") && ++launches > kMaxLaunches) return 0;
  }

  // Each input starts from nothing saved.
  std::error_code ec;
  std::filesystem::remove_all(game.session.data_dir(), ec);
  eng::log().clear();
  std::ostringstream out;
  int code = 0;
  {
    app::ScenarioRunner runner(game.session, game.commands, out, 0);
    code = runner.run(script);
    runner.print_totals();
  }
  game.session.end_launch();
  fuzz::require(code == 0 || code == 1, "a run passes or fails");
  const std::string printed = out.str();
  fuzz::require(printed.find(" passed, ") != std::string::npos, "a run ends with its totals");
  return 0;
}
