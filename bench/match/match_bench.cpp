// A whole headless match and one frame of it, as the scenario runner plays them: the arena
// scene loaded, then frames of 1/60 s until the 480-second clock runs out and the defeat flag
// is up (nobody plays, so the clock decides). The player stands still and is kept standing
// (its hit points put back every frame while the clock runs), so the match really lasts its
// 480 seconds. The saved progress is on disk, as in a game.
//
//   BM_WholeIdleMatch/npcs:0  one match from the scene load to the defeat flag (about 28,900
//                             frames) with the enemies switched off (every component of them
//                             disabled; they still count, so the match is not won)
//   BM_WholeIdleMatch/npcs:1  the same with the 8 level-1 enemies alive
//   BM_MatchFrame             one frame in the middle of a match

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/shooter_kit/shooter_player.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace {

// A prepared game process on a data folder of its own.
class Game {
 public:
  Game() {
    eng::log().set_echo(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "pb_match_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    session_ = std::make_unique<app::GameSession>(PAINTBALL_CONTENT_DIR, dir_, eng::Durability::power_loss,
                                                  app::all_modules());
    std::vector<std::string> errors;
    ok_ = !dir_.empty() && session_->prepare(errors);
    app::add_program_commands(app::all_modules(), commands_);
  }
  ~Game() {
    session_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  // Starts the arena as a returning player would (the settings offer already seen).
  bool start_match() {
    std::ostringstream out;
    app::Script script;
    std::vector<std::string> errors;
    app::parse_script("bench", "pref int FirstTime 1\nlaunch PaintballArea01\n", commands_, script, errors);
    return app::ScenarioRunner(*session_, commands_, out, 0).run(script) == 0;
  }
  eng::Engine& engine() { return session_->engine(); }
  bool lost() const { return eng::statics().read("GuiController.gameOver") == true; }

  // Puts the player's hit points back while the clock runs, so only the clock ends the match.
  void keep_player_up() {
    if (!(eng::statics().read("GameController.timeCount").get<double>() > 0.0)) return;
    if (eng::Object* o = engine().find("FPS Player"))
      if (auto* p = o->get<eng::ShooterPlayer>()) p->hit_points = p->max_hit_points;
  }
  // Switches every enemy off but keeps it in the count: disabled components, objects still
  // active and tagged.
  void silence_enemies() {
    for (eng::Object* enemy : engine().find_all_tagged("Flash"))
      for (eng::Component* c : enemy->get_all_in_children<eng::Component>(true)) c->set_enabled(false);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::GameSession> session_;
  app::ScenarioCommands commands_;
  bool ok_ = false;
};

void BM_WholeIdleMatch(benchmark::State& state) {
  const bool npcs = state.range(0) != 0;
  Game game;
  if (!game.ok()) {
    state.SkipWithError("the game does not start");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game.start_match()) {
      state.SkipWithError("the arena does not launch");
      return;
    }
    if (!npcs) game.silence_enemies();
    state.ResumeTiming();
    int played = 0;
    while (!game.lost() && played < 60 * 500) {
      game.keep_player_up();
      game.engine().step_frame(app::ScenarioRunner::kFrameSeconds);
      ++played;
    }
    frames += played;
    if (!game.lost()) state.SkipWithError("the clock did not end the match");
    if (played < 60 * 480) state.SkipWithError("the match ended before its clock ran out");
  }
  state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["frame_us"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MatchFrame(benchmark::State& state) {
  Game game;
  if (!game.ok() || !game.start_match()) {
    state.SkipWithError("the game does not start");
    return;
  }
  for (int i = 0; i < 600; ++i) game.engine().step_frame(app::ScenarioRunner::kFrameSeconds);
  long long played = 0;
  for (auto _ : state) {
    game.engine().step_frame(app::ScenarioRunner::kFrameSeconds);
    // Keep the match going: restart the clock before it runs out.
    if (++played % 20000 == 0 && !eng::statics().write("GameController.timeCount", 400.0).empty())
      return state.SkipWithError("the match clock cannot be restarted");
  }
}

}  // namespace

BENCHMARK(BM_WholeIdleMatch)->ArgName("npcs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
