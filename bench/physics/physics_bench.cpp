// Cost of the physics queries and step in an arena-sized scene: 500 static boxes (a floor,
// walls and crates on a 100 × 80 grid) and 50 character capsules, 10 of which stand in one of
// 10 trigger zones. Measured: one raycast_all across the whole scene, one first-hit raycast,
// one overlap_sphere of radius 5, one fixed step with trigger notifications, and 50 character
// moves.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"

namespace {

// Counts the trigger notifications its zone receives.
class ZoneCounter : public eng::Behaviour {
  ENG_CLASS(ZoneCounter, eng::Behaviour)

 public:
  void on_trigger_enter(eng::Collider&) override { ++count; }
  void on_trigger_stay(eng::Collider&) override { ++count; }
  void on_trigger_exit(eng::Collider&) override { ++count; }
  long count = 0;
};

ENG_DESCRIBE(ZoneCounter, b) {}

class Arena {
 public:
  Arena() {
    eng::log().set_echo(false);
    eng::register_physics_module();
    engine_ = std::make_unique<eng::Engine>();
    eng::install_physics(*engine_);
    world = engine_->service<eng::PhysicsWorld>();
    eng::Random& rng = engine_->random();

    add_box("Floor", {50, -0.5f, 40}, {110, 1, 90}, 0);
    for (int i = 1; i < 500; ++i) {
      const float x = static_cast<float>(i % 25) * 4.0f + rng.range(-1.0f, 1.0f);
      const float z = static_cast<float>(i / 25) * 4.0f + rng.range(-1.0f, 1.0f);
      const glm::vec3 size(rng.range(0.5f, 2.5f), rng.range(0.5f, 3.0f), rng.range(0.5f, 2.5f));
      add_box("Crate", {x, size.y / 2, z}, size, i % 7 == 0 ? 13 : 0);
    }
    for (int i = 0; i < 10; ++i) {
      eng::Object* zone = engine_->create_object("Zone");
      zone->transform().set_position({10.0f + 8.0f * static_cast<float>(i), 1, 2.0f});
      auto* s = zone->add<eng::SphereCollider>();
      s->set_radius(3.0f);
      s->set_trigger(true);
      counters.push_back(zone->add<ZoneCounter>());
    }
    for (int i = 0; i < 50; ++i) {
      eng::Object* npc = engine_->create_object("Npc");
      npc->set_layer(13);
      // The first ten stand in the zones, the rest in the lanes between the crates.
      const glm::vec3 at = i < 10 ? glm::vec3(10.0f + 8.0f * static_cast<float>(i), 1.01f, 2.0f)
                                  : glm::vec3(2.0f + 4.0f * static_cast<float>(i % 24), 1.01f,
                                              6.0f + 4.0f * static_cast<float>(i / 24 * 5));
      npc->transform().set_position(at);
      movers.push_back(npc->add<eng::CharacterMover>());
    }
    engine_->step_frame(0.02f);
  }

  eng::Engine& engine() { return *engine_; }
  eng::PhysicsWorld* world = nullptr;
  std::vector<ZoneCounter*> counters;
  std::vector<eng::CharacterMover*> movers;

 private:
  void add_box(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    eng::Object* o = engine_->create_object(name);
    o->transform().set_position(position);
    o->set_layer(layer);
    o->add<eng::BoxCollider>()->set_size(size);
  }
  std::unique_ptr<eng::Engine> engine_;
};

Arena& arena() {
  static Arena a;
  return a;
}

void RaycastAllAcrossTheScene(benchmark::State& state) {
  Arena& a = arena();
  size_t hits = 0;
  for (auto _ : state) {
    auto all = a.world->raycast_all({-5, 1, -5}, {100, 0, 80}, eng::PhysicsWorld::kInfinity);
    hits = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(RaycastAllAcrossTheScene);

void RaycastFirstHit(benchmark::State& state) {
  Arena& a = arena();
  for (auto _ : state) {
    auto hit = a.world->raycast({-5, 1, -5}, {100, 0, 80});
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(RaycastFirstHit);

void OverlapSphereRadius5(benchmark::State& state) {
  Arena& a = arena();
  size_t found = 0;
  for (auto _ : state) {
    auto near = a.world->overlap_sphere({50, 1, 40}, 5.0f);
    found = near.size();
    benchmark::DoNotOptimize(near.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(OverlapSphereRadius5);

void FixedStepWithTriggers(benchmark::State& state) {
  Arena& a = arena();
  long before = 0;
  for (ZoneCounter* c : a.counters) before += c->count;
  for (auto _ : state) a.engine().step_frame(0.02f);  // exactly one fixed step per frame
  long after = 0;
  for (ZoneCounter* c : a.counters) after += c->count;
  state.counters["notices/step"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FixedStepWithTriggers);

void FiftyCharacterMoves(benchmark::State& state) {
  Arena& a = arena();
  float sign = 1.0f;
  for (auto _ : state) {
    // A walking step each, back and forth, with gravity.
    for (eng::CharacterMover* m : a.movers) m->move({0.1f * sign, -0.05f, 0.05f * sign});
    sign = -sign;
  }
}
BENCHMARK(FiftyCharacterMoves);

void SyncWithNothingMoved(benchmark::State& state) {
  Arena& a = arena();
  for (auto _ : state) a.world->sync_transforms();
}
BENCHMARK(SyncWithNothingMoved);

}  // namespace

BENCHMARK_MAIN();
