// Cost of the shooter kit's fight in the busiest arena with the largest squad: the shipped
// game launched headless on PaintballArea03 (the most cover) at level index 16, so the
// game's own spawner places 24 enemies (both looks), with the four purchasable team-mates
// bought. The player is kept standing (hit points out of reach) and has seen the arena before
// (no settings panel stopping the clock), so the fight goes on for the whole match. Measured:
//   - one headless frame of the fight (1/60 s of game time), 20 s into the match;
//   - the same frame with 24, 48 and 96 NPCs (enemies copied), per NPC;
//   - a whole 480-second match, frame by frame (wall time per match; the target is 5 s on
//     one core), with how many enemies are still in play at its end;
//   - one hit-scan shot of an NPC's marker at the player;
//   - one navigation path across the arena (A* and smoothing).
//
//   build/release/bench/shooter_kit/shooter_kit_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/modules.h"
#include "app/temporary_folder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/shooter_kit/nav_world.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/store/store_access.h"
#include "session/game_session.h"

namespace {

constexpr const char* kArena = "PaintballArea03";
constexpr int kTeamMates = 4;
constexpr float kFrame = 1.0f / 60.0f;

class Fight {
 public:
  Fight() : folder_("shooter-kit-bench-") {
    eng::log().set_echo(false);
    session_ = std::make_unique<app::GameSession>(PAINTBALL_CONTENT_DIR, folder_.path(), eng::Durability::process_kill,
                                                  app::game_modules());
    std::vector<std::string> errors;
    if (!session_->prepare(errors)) {
      ok_ = false;
      return;
    }
    // A player who has seen the arena before, on the last level, with every team-mate bought.
    ok_ = session_
              ->launch(kArena, 1,
                       [](eng::Engine&) {
                         eng::store().set_int("FirstTime", 1);
                         eng::store().set_int("SelectLevel", 16);
                         for (int i = 0; i < kTeamMates; ++i)
                           eng::store().set_int("isBot" + std::to_string(i) + "Purchased", 1);
                         return std::string();
                       })
              .empty();
    if (!ok_) return;
    eng::Engine& e = engine();
    e.step_frame(kFrame);
    e.step_frame(kFrame);
    enemies_at_start_ = e.count_tagged("Flash");
    team_mates_at_start_ = eng::NpcRegistry::of(e).count_on_side(eng::kPlayerSide);
  }

  bool ok() const { return ok_; }
  eng::Engine& engine() { return session_->engine(); }

  // Keeps the player standing, whatever the squad does to it.
  void keep_player_up() {
    if (eng::Object* o = engine().find("FPS Player"))
      if (auto* p = o->get<eng::ShooterPlayer>()) p->hit_points = 1e9f;
  }

  void frame() {
    keep_player_up();
    engine().step_frame(kFrame);
  }

  int enemies_left() { return engine().count_tagged("Flash"); }
  int enemies_at_start() const { return enemies_at_start_; }
  int team_mates_at_start() const { return team_mates_at_start_; }

 private:
  app::TemporaryFolder folder_;
  std::unique_ptr<app::GameSession> session_;
  bool ok_ = false;
  int enemies_at_start_ = 0;
  int team_mates_at_start_ = 0;
};

void BM_FightFrame(benchmark::State& state) {
  Fight fight;
  if (!fight.ok()) {
    state.SkipWithError("the arena did not launch");
    return;
  }
  // Into the thick of it first: the squads close in over the first seconds.
  for (int i = 0; i < 60 * 20; ++i) fight.frame();
  for (auto _ : state) fight.frame();
  state.counters["enemies_at_start"] = fight.enemies_at_start();
  state.counters["team_mates_at_start"] = fight.team_mates_at_start();
  state.counters["enemies"] = fight.enemies_left();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// What one NPC adds to a frame as the squads grow: the same fight with the enemies copied
// (each where the one it copies stands) until N NPCs take part, team-mates included; the frame
// time over the number of NPCs is `npc_us`, which stays the same while the cost is linear.
void BM_FightFramePerNpc(benchmark::State& state) {
  Fight fight;
  if (!fight.ok()) {
    state.SkipWithError("the arena did not launch");
    return;
  }
  eng::Engine& e = fight.engine();
  const auto wanted = static_cast<size_t>(state.range(0));
  const std::vector<eng::Object*> enemies = e.find_all_tagged("Flash");
  for (size_t i = 0; eng::NpcRegistry::of(e).npcs().size() < wanted && !enemies.empty(); ++i) {
    // On the spot of the one it copies (wherever that stands is open ground); the two part as
    // they start to walk.
    const eng::Object& original = *enemies[i % enemies.size()];
    static_cast<void>(e.copy(original, original.transform().position(), original.transform().rotation()));
    if (i % 8 == 7) fight.frame();
  }
  for (int i = 0; i < 60 * 5; ++i) fight.frame();
  long long frames = 0;
  double npcs = 0;
  for (auto _ : state) {
    fight.frame();
    ++frames;
    npcs += static_cast<double>(eng::NpcRegistry::of(e).npcs().size());
  }
  state.counters["npcs"] = npcs / static_cast<double>(frames);
  state.counters["npc_us"] = benchmark::Counter(npcs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightFramePerNpc)->Arg(24)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
  int left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fight fight;
    if (!fight.ok()) {
      state.SkipWithError("the arena did not launch");
      return;
    }
    state.ResumeTiming();
    for (int i = 0; i < 60 * 480; ++i) fight.frame();
    state.PauseTiming();
    left = fight.enemies_left();
    state.ResumeTiming();
  }
  state.counters["enemies_left"] = left;
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_HitScanShot(benchmark::State& state) {
  Fight fight;
  if (!fight.ok()) {
    state.SkipWithError("the arena did not launch");
    return;
  }
  eng::Engine& e = fight.engine();
  eng::Object* player = eng::NpcRegistry::of(e).player();
  eng::NpcAttack* shooter = nullptr;
  for (const auto& entry : eng::NpcRegistry::of(e).npcs())
    if (entry.side() != eng::kPlayerSide) {
      shooter = entry.npc->object().get<eng::NpcAttack>();
      break;
    }
  if (!player || !shooter) {
    state.SkipWithError("no shooter or no player");
    return;
  }
  shooter->fire_interval = 0.0f;
  shooter->tracer.reset();
  shooter->splat.reset();
  for (auto _ : state) benchmark::DoNotOptimize(shooter->fire_at(*player));
}
BENCHMARK(BM_HitScanShot)->Unit(benchmark::kMicrosecond);

void BM_NavigationPath(benchmark::State& state) {
  Fight fight;
  if (!fight.ok()) {
    state.SkipWithError("the arena did not launch");
    return;
  }
  const eng::NavGrid& grid = eng::NavWorld::of(fight.engine()).grid();
  std::vector<glm::vec3> path;
  // From the player's start to the farthest enemy: across the field, round the cover.
  eng::Engine& e = fight.engine();
  const glm::vec3 from = eng::NpcRegistry::of(e).player()->transform().position();
  glm::vec3 to = from;
  for (eng::Object* enemy : e.find_all_tagged("Flash"))
    if (glm::distance(enemy->transform().position(), from) > glm::distance(to, from))
      to = enemy->transform().position();
  state.counters["metres"] = glm::distance(from, to);
  for (auto _ : state) benchmark::DoNotOptimize(grid.find_path(from, to, path));
  state.counters["corners"] = static_cast<double>(path.size());
  state.counters["cells_expanded"] = static_cast<double>(grid.last_expanded());
}
BENCHMARK(BM_NavigationPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
