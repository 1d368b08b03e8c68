// What a frame costs: a scene of 1,000 objects of which 100 carry a behaviour that works
// every frame, and the tag lookups game code makes every frame.
#include <benchmark/benchmark.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace {

class Spinner : public eng::Behaviour {
  ENG_CLASS(Spinner, eng::Behaviour)
 public:
  float angle = 0;
  void on_frame() override {
    angle += engine().time().delta();
    transform().set_local_euler_degrees({0, angle, 0});
  }
};
ENG_DESCRIBE(Spinner, b) { b.field(ENG_NAME(angle)); }

void build_scene(eng::Engine& engine) {
  engine.begin_batch();
  for (int i = 0; i < 1000; ++i) {
    eng::Object* parent = i % 10 == 0 ? nullptr : engine.roots().back();
    eng::Object* o = engine.create_object("obj" + std::to_string(i), parent);
    if (i % 10 == 0) o->add<Spinner>();
    if (i % 25 == 0) o->set_tag("Flash");
  }
  engine.end_batch();
  engine.step_frame(1.0f / 60);
}

void FrameOf1000Objects100Behaviours(benchmark::State& state) {
  eng::Engine engine;
  build_scene(engine);
  for (auto _ : state) engine.step_frame(1.0f / 60);
}
BENCHMARK(FrameOf1000Objects100Behaviours);

void FindAllByTag(benchmark::State& state) {
  eng::Engine engine;
  build_scene(engine);
  for (auto _ : state) benchmark::DoNotOptimize(engine.find_all_tagged("Flash"));
}
BENCHMARK(FindAllByTag);

void CountByTag(benchmark::State& state) {
  eng::Engine engine;
  build_scene(engine);
  for (auto _ : state) benchmark::DoNotOptimize(engine.count_tagged("Flash"));
}
BENCHMARK(CountByTag);

void FindByName(benchmark::State& state) {
  eng::Engine engine;
  build_scene(engine);
  for (auto _ : state) benchmark::DoNotOptimize(engine.find("obj977"));
}
BENCHMARK(FindByName);

}  // namespace

BENCHMARK_MAIN();
