// What a frame costs: a scene of 1,000 objects of which 100 carry a behaviour that works
// every frame, and the tag lookups game code makes every frame. Then what the frame loop
// costs per behaviour at 1,000 and 10,000 objects, what removing one object adds to a frame
// at 100 and at 10,000 objects, and what building and unloading a scene of N objects cost.
// Last, the typed component lookup (Object::get<T>, by class id) beside the dynamic_cast
// lookup it replaced, on an object of six components, for the first, the last, a base class
// of the last two levels up, and a class it does not carry.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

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

// A frame step that does nothing: what is left is the cost of reaching it.
class EmptyFrame : public eng::Behaviour {
  ENG_CLASS(EmptyFrame, eng::Behaviour)
 public:
  void on_frame() override {}
};
ENG_DESCRIBE(EmptyFrame, b) {}

// Overrides no per-frame step (a behaviour that only answers calls and buttons).
class Passive : public eng::Behaviour {
  ENG_CLASS(Passive, eng::Behaviour)
 public:
  int calls = 0;
  void on_start() override { ++calls; }
};
ENG_DESCRIBE(Passive, b) {}

void build_scene(eng::Engine& engine) {
  engine.begin_batch();
  eng::Object* root = nullptr;
  for (int i = 0; i < 1000; ++i) {
    eng::Object* o = engine.create_object("obj" + std::to_string(i), i % 10 == 0 ? nullptr : root);
    if (i % 10 == 0) root = o;
    if (i % 10 == 0) o->add<Spinner>();
    if (i % 25 == 0) o->set_tag("Flash");
  }
  engine.end_batch();
  engine.step_frame(kFrame);
}

// N objects, ten to a root (a root and its nine children), each with one behaviour of type B,
// one in ten tagged.
template <class B>
void build_objects(eng::Engine& engine, int n) {
  engine.begin_batch();
  eng::Object* root = nullptr;
  for (int i = 0; i < n; ++i) {
    eng::Object* o = engine.create_object("obj" + std::to_string(i), i % 10 == 0 ? nullptr : root);
    if (i % 10 == 0) root = o;
    if (i % 10 == 5) o->set_tag("Crate");
    o->add<B>();
  }
  engine.end_batch();
}

void FrameOf1000Objects100Behaviours(benchmark::State& state) {
  eng::Engine engine;
  build_scene(engine);
  for (auto _ : state) engine.step_frame(kFrame);
}
BENCHMARK(FrameOf1000Objects100Behaviours);

// One empty frame step on each of N objects: the frame loop's own cost.
void FrameOfEmptyFrameSteps(benchmark::State& state) {
  eng::Engine engine;
  build_objects<EmptyFrame>(engine, static_cast<int>(state.range(0)));
  engine.step_frame(kFrame);
  for (auto _ : state) engine.step_frame(kFrame);
}
BENCHMARK(FrameOfEmptyFrameSteps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N behaviours that take no frame, late or fixed step: a frame should not reach them.
void FrameOfBehavioursWithoutSteps(benchmark::State& state) {
  eng::Engine engine;
  build_objects<Passive>(engine, static_cast<int>(state.range(0)));
  engine.step_frame(kFrame);
  for (auto _ : state) engine.step_frame(kFrame);
}
BENCHMARK(FrameOfBehavioursWithoutSteps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame of N objects whose behaviours take no per-frame step, as the baseline of the next.
void IdleFrame(benchmark::State& state) {
  eng::Engine engine;
  build_objects<Passive>(engine, static_cast<int>(state.range(0)));
  engine.step_frame(kFrame);
  for (auto _ : state) engine.step_frame(kFrame);
}
BENCHMARK(IdleFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame with one object made and removed in it: the difference to IdleFrame is what
// making and removing one object costs, which should not grow with the scene.
void FrameRemovingOne(benchmark::State& state) {
  eng::Engine engine;
  build_objects<Passive>(engine, static_cast<int>(state.range(0)));
  engine.step_frame(kFrame);
  for (auto _ : state) {
    eng::Object* o = engine.create_object("passer-by");
    o->add<Passive>();
    engine.remove(o);
    engine.step_frame(kFrame);
  }
}
BENCHMARK(FrameRemovingOne)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The scene source of the load benchmarks: "Crates" holds N objects, "Empty" nothing.
class CrateScenes : public eng::SceneSource {
 public:
  int count = 0;
  bool has_scene(std::string_view name) const override { return name == "Crates" || name == "Empty"; }
  bool build_scene(eng::Engine& engine, std::string_view name, std::string&) override {
    if (name == "Crates") build_objects<EmptyFrame>(engine, count);
    return true;
  }
};

void BuildScene(benchmark::State& state) {
  eng::Engine engine;
  CrateScenes scenes;
  scenes.count = static_cast<int>(state.range(0));
  engine.set_scene_source(&scenes);
  for (auto _ : state) {
    const bool built = engine.load_scene_now("Crates");
    state.PauseTiming();
    const bool emptied = engine.load_scene_now("Empty");
    state.ResumeTiming();
    if (!built || !emptied) return state.SkipWithError("the crate scenes did not load");
  }
}
BENCHMARK(BuildScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void UnloadScene(benchmark::State& state) {
  eng::Engine engine;
  CrateScenes scenes;
  scenes.count = static_cast<int>(state.range(0));
  engine.set_scene_source(&scenes);
  for (auto _ : state) {
    state.PauseTiming();
    const bool built = engine.load_scene_now("Crates");
    engine.step_frame(kFrame);
    state.ResumeTiming();
    if (!engine.load_scene_now("Empty") || !built) return state.SkipWithError("the crate scenes did not load");
  }
}
BENCHMARK(UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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

// Components of a character-like object, a small class tree: Part <- Limb <- Hand.
class Part : public eng::Component {
  ENG_CLASS(Part, eng::Component)
};
ENG_DESCRIBE(Part, b) {}
class Limb : public Part {
  ENG_CLASS(Limb, Part)
};
ENG_DESCRIBE(Limb, b) {}
class Hand : public Limb {
  ENG_CLASS(Hand, Limb)
};
ENG_DESCRIBE(Hand, b) {}
class Absent : public eng::Component {
  ENG_CLASS(Absent, eng::Component)
};
ENG_DESCRIBE(Absent, b) {}

eng::Object& six_components(eng::Engine& engine) {
  eng::Object* o = engine.create_object("Character");
  o->add<Spinner>();
  o->add<Passive>();
  o->add<EmptyFrame>();
  o->add<Passive>();
  o->add<EmptyFrame>();
  o->add<Hand>();
  return *o;
}

// The lookup as it was: a dynamic_cast of every component until one fits.
template <class T>
T* lookup_by_dynamic_cast(const eng::Object& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void Lookup_ClassId(benchmark::State& state) {
  eng::Engine engine;
  const eng::Object& o = six_components(engine);
  for (auto _ : state) benchmark::DoNotOptimize(o.get<T>());
}
template <class T>
void Lookup_DynamicCast(benchmark::State& state) {
  eng::Engine engine;
  const eng::Object& o = six_components(engine);
  for (auto _ : state) benchmark::DoNotOptimize(lookup_by_dynamic_cast<T>(o));
}
BENCHMARK(Lookup_DynamicCast<Spinner>)->Name("Lookup_DynamicCast/first");
BENCHMARK(Lookup_ClassId<Spinner>)->Name("Lookup_ClassId/first");
BENCHMARK(Lookup_DynamicCast<Hand>)->Name("Lookup_DynamicCast/last");
BENCHMARK(Lookup_ClassId<Hand>)->Name("Lookup_ClassId/last");
BENCHMARK(Lookup_DynamicCast<Part>)->Name("Lookup_DynamicCast/base");
BENCHMARK(Lookup_ClassId<Part>)->Name("Lookup_ClassId/base");
BENCHMARK(Lookup_DynamicCast<Absent>)->Name("Lookup_DynamicCast/absent");
BENCHMARK(Lookup_ClassId<Absent>)->Name("Lookup_ClassId/absent");

}  // namespace

BENCHMARK_MAIN();
