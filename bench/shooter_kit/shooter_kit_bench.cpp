// Cost of the shooter kit's fight in the busiest arena with the largest squad: the shipped
// game launched headless on PaintballArea02, its own enemies joined by copies of the kit's
// templates up to 24 enemies (both looks) and 4 team-mates, spread over the walkable ground.
// The player is kept standing (hit points out of reach) and has seen the arena before (no
// settings panel stopping the clock), so the fight goes on for the whole match. Measured:
//   - one headless frame of the fight (1/60 s of game time);
//   - a whole 480-second match, frame by frame (wall time per match; the target is 5 s on
//     one core), with how many enemies are still in play at its end;
//   - one hit-scan shot of an NPC's marker at the player;
//   - one navigation path across the arena (A* and smoothing).
//
//   build/default/bench/shooter_kit/shooter_kit_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_session.h"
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

namespace {

constexpr const char* kArena = "PaintballArea02";
constexpr int kEnemies = 24;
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
    // A player who has seen the arena before: no settings panel stopping the clock.
    ok_ = session_->launch(kArena, 1, [](eng::Engine&) {
                     eng::store().set_int("FirstTime", 1);
                     return std::string();
                   }).empty();
    if (!ok_) return;
    eng::Engine& e = engine();
    e.step_frame(kFrame);
    populate();
    e.step_frame(kFrame);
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

 private:
  void populate() {
    eng::Engine& e = engine();
    eng::NavWorld& nav = eng::NavWorld::of(e);
    const eng::NavGrid& grid = nav.grid();
    eng::Random& random = e.random();
    const char* looks[] = {"Enemy", "EnemyGirl"};
    int placed = e.count_tagged("Flash");
    int tries = 0;
    // Enemies over the far half of the ground, team-mates round the player.
    while (placed < kEnemies && ++tries < 10000) {
      glm::vec3 p(random.range(-26.0f, 26.0f), 0.0f, random.range(0.0f, 26.0f));
      if (!grid.walkable_at(p)) continue;
      p.y = grid.floor_at(p, 0.0f);
      e.copy(*e.find_template(looks[placed % 2]), p, glm::quat(1, 0, 0, 0));
      ++placed;
    }
    eng::Object* player = eng::NpcRegistry::of(e).player();
    const glm::vec3 base = player ? player->transform().position() : glm::vec3(0, 0, -20);
    for (int i = 0; i < kTeamMates; ++i) {
      glm::vec3 p = base + glm::vec3(-3.0f + 2.0f * static_cast<float>(i), 0.0f, 2.0f);
      if (auto spot = grid.nearest_walkable(p, 3.0f)) p = *spot;
      e.copy(*e.find_template("TeamMate"), p, glm::quat(1, 0, 0, 0));
    }
  }

  app::TemporaryFolder folder_;
  std::unique_ptr<app::GameSession> session_;
  bool ok_ = false;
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
  state.counters["enemies"] = fight.enemies_left();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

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
  // Corner to corner, round whatever stands in between.
  const glm::vec3 from(-25, 0, -25), to(25, 0, 25);
  for (auto _ : state) benchmark::DoNotOptimize(grid.find_path(from, to, path));
  state.counters["corners"] = static_cast<double>(path.size());
  state.counters["cells_expanded"] = static_cast<double>(grid.last_expanded());
}
BENCHMARK(BM_NavigationPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
