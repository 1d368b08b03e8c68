// Soak: many matches in one process, with the saved progress on disk. Reports the resident
// memory after match 100 and after the last match, and their difference; memory that grows
// with every match shows up here long before a player's phone runs out.
//   - BM_Soak: the matches scripted, cycling the three arenas and the three endings (a win, a
//     defeat, the clock running out), each match a scene load as the game's "Next" and
//     "Retry" do;
//   - BM_BotSoak: the autoplay bot plays them all from a first launch (the tutorial, the
//     menu, then level after level of the first arena: Next after a win, Restart after a
//     defeat), every frame played as the headless autoplay plays it.
//
//   soak_bench [--benchmark_...] (MATCHES=N in the environment: default 1000)

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "bot/autoplay.h"
#include "platform/engine/log.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace {

// Resident memory of this process in kilobytes.
long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A fresh folder for the saved progress under the temporary folder; empty when none can be made.
std::string make_data_folder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The memory figures of a soak: after match 100, at the end, and the growth between them.
void report_memory(benchmark::State& state, long rss_100, long rss_end) {
  state.counters["rss_kB_after_100"] = static_cast<double>(rss_100);
  state.counters["rss_kB_at_end"] = static_cast<double>(rss_end);
  state.counters["growth_percent"] =
      rss_100 > 0 ? 100.0 * static_cast<double>(rss_end - rss_100) / static_cast<double>(rss_100) : 0;
}

// One match of `arena` (1 to 3) ending as `ending` says, from the scene load to the end panel.
std::string match_script(int arena, int ending) {
  std::string s = "load PaintballArea0" + std::to_string(arena) + "\nframes 2\n";
  switch (ending) {
    case 0:  // every enemy gone: the mission-complete panel
      s += "remove-tagged Flash\nuntil active MissionCompletePanel yes within 4\n";
      break;
    case 1:  // hit points at 2: the game-over panel and an interstitial
      s += "set @ShooterPlayer.hit_points 2\nuntil active GameOverPanel yes within 4\nwait 0.6\nads interstitial "
           "close\n";
      break;
    default:  // the clock runs out (the last second of it)
      s += "static GameController.timeCount 1\nuntil active GameOverPanel yes within 5\nwait 0.6\nads interstitial "
           "close\n";
      break;
  }
  return s + "frames 30\n";
}

void BM_Soak(benchmark::State& state) {
  const int matches = getenv("MATCHES") ? std::atoi(getenv("MATCHES")) : 1000;
  eng::log().set_echo(false);
  const std::string pattern = make_data_folder("pb_soak");
  if (pattern.empty()) {
    state.SkipWithError("cannot create a data folder");
    return;
  }
  const std::vector<app::Module> modules = app::all_modules();
  app::ScenarioCommands commands;
  app::add_program_commands(modules, commands);
  std::vector<app::Script> scripts(9);
  std::vector<std::string> errors;
  for (int i = 0; i < 9; ++i)
    if (!app::parse_script("soak", match_script(i / 3 + 1, i % 3), commands, scripts[static_cast<size_t>(i)], errors)) {
      state.SkipWithError(errors.front().c_str());
      return;
    }
  app::Script start;
  app::parse_script("soak", "pref int FirstTime 1\nlaunch Menu\nframes 2\n", commands, start, errors);

  long rss_100 = 0, rss_end = 0;
  int failed = 0;
  for (auto _ : state) {
    app::GameSession session(PAINTBALL_CONTENT_DIR, pattern, eng::Durability::process_kill, modules);
    if (!session.prepare(errors)) {
      state.SkipWithError("the scenes do not load");
      return;
    }
    std::ostringstream out;
    app::ScenarioRunner(session, commands, out, 1).run(start);
    for (int m = 1; m <= matches; ++m) {
      // Arena by match, ending by match / 3: every arena meets every ending.
      const int i = ((m - 1) % 3) * 3 + ((m - 1) / 3) % 3;
      out.str("");
      app::ScenarioRunner runner(session, commands, out, 1);
      if (runner.run(scripts[static_cast<size_t>(i)]) != 0) {
        if (++failed <= 3) std::fprintf(stderr, "match %d: %s", m, out.str().c_str());
      }
      if (m == 100) rss_100 = resident_kb();
      if (m % 100 == 0) std::fprintf(stderr, "after match %d: %ld kB resident\n", m, resident_kb());
    }
    rss_end = resident_kb();
    session.end_launch();  // before the bot leaves the session's frames
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  state.counters["matches"] = matches;
  state.counters["failed_matches"] = failed;
  report_memory(state, rss_100, rss_end);
  state.counters["log_lines_in_memory"] = static_cast<double>(eng::log().lines().size());
}

void BM_BotSoak(benchmark::State& state) {
  const int matches = getenv("MATCHES") ? std::atoi(getenv("MATCHES")) : 1000;
  // A bot stuck somewhere stops the soak: ten minutes of play per match at most.
  constexpr long long kFramesPerMatch = 60LL * 600;
  eng::log().set_echo(false);
  const std::string pattern = make_data_folder("pb_bot_soak");
  if (pattern.empty()) {
    state.SkipWithError("cannot create a data folder");
    return;
  }
  const std::vector<app::Module> modules = app::all_modules();
  std::vector<std::string> errors;
  long rss_100 = 0, rss_end = 0;
  int won = 0, played = 0;
  long long frames = 0;
  for (auto _ : state) {
    app::GameSession session(PAINTBALL_CONTENT_DIR, pattern, eng::Durability::process_kill, modules);
    std::ostringstream reports;
    app::Autoplay bot(reports, session.frames());
    bot.set_on(true);
    bot.on_match([&](const app::MatchReport& m) {
      reports.str("");
      if (m.result == "won") ++won;
      if (++played == 100) rss_100 = resident_kb();
      if (played % 100 == 0)
        std::fprintf(stderr, "after match %d (%d won, level %d): %ld kB resident\n", played, won, m.level,
                     resident_kb());
    });
    if (!session.prepare(errors)) {
      state.SkipWithError("the scenes do not load");
      return;
    }
    if (!session.launch(app::GameSession::kOpeningScene, 1).empty()) {
      state.SkipWithError("the game does not launch");
      return;
    }
    long long since_match = 0;
    int seen = 0;
    while (bot.matches() < matches) {
      session.frames().play_frame(session.engine(), app::ScenarioRunner::kFrameSeconds);
      ++frames;
      if (bot.matches() != seen) {
        seen = bot.matches();
        since_match = 0;
      }
      if (++since_match > kFramesPerMatch) {
        state.SkipWithError("no match ended in ten minutes of play");
        break;
      }
    }
    rss_end = resident_kb();
    session.end_launch();  // before the bot leaves the session's frames
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  state.counters["matches"] = played;
  state.counters["won"] = won;
  state.counters["frames"] = static_cast<double>(frames);
  report_memory(state, rss_100, rss_end);
}

}  // namespace

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BotSoak)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
