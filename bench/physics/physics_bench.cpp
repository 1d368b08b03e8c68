// Cost of the physics queries and step in an arena-sized scene: 500 static boxes (a floor,
// walls and crates on a 100 × 80 grid) and 50 character capsules, 10 of which stand in one of
// 10 trigger zones.
//
// Side by side (…_Raw and …_Ours, summed up in a table at the end of the run): the same
// scene is also built straight in Bullet, with the same shapes, margins, broadphase and
// filter groups, and each query kind is run on both: the first hit along a ray, every hit
// along it, a line between two points, a sphere overlap, 100 short rays as a frame of
// hit-scan shots and sight lines casts them, and those 100 rays after ten crates were moved.
//
// On our side alone: a raycast_all and a first-hit raycast of unlimited length, one fixed
// step with trigger notifications, 50 character moves, and a catch-up with nothing moved.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"

namespace {

// ---------------------------------------------------------------- the scene

// One thing in the arena, as both worlds build it.
struct Piece {
  enum class Kind { Crate, Zone, Npc };
  Kind kind = Kind::Crate;
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};  // crates: full size
  int layer = 0;
};

constexpr float kZoneRadius = 3.0f;
constexpr float kNpcRadius = 0.5f;  // a character mover's default capsule
constexpr float kNpcHeight = 2.0f;

std::vector<Piece> arena_layout() {
  std::vector<Piece> pieces;
  eng::Random rng(0);
  pieces.push_back({Piece::Kind::Crate, {50, -0.5f, 40}, {110, 1, 90}, 0});  // the floor
  for (int i = 1; i < 500; ++i) {
    const float x = static_cast<float>(i % 25) * 4.0f + rng.range(-1.0f, 1.0f);
    const float z = static_cast<float>(i / 25) * 4.0f + rng.range(-1.0f, 1.0f);
    // One draw a statement: the same layout from every compiler.
    const float sx = rng.range(0.5f, 2.5f);
    const float sy = rng.range(0.5f, 3.0f);
    const float sz = rng.range(0.5f, 2.5f);
    const glm::vec3 size(sx, sy, sz);
    pieces.push_back({Piece::Kind::Crate, {x, size.y / 2, z}, size, i % 7 == 0 ? 13 : 0});
  }
  for (int i = 0; i < 10; ++i)
    pieces.push_back({Piece::Kind::Zone, {10.0f + 8.0f * static_cast<float>(i), 1, 2.0f}, glm::vec3(0.0f), 0});
  for (int i = 0; i < 50; ++i) {
    // The first ten stand in the zones, the rest in the lanes between the crates.
    const glm::vec3 at = i < 10 ? glm::vec3(10.0f + 8.0f * static_cast<float>(i), 1.01f, 2.0f)
                                : glm::vec3(2.0f + 4.0f * static_cast<float>(i % 24), 1.01f,
                                            6.0f + 4.0f * static_cast<float>(i / 24 * 5));
    pieces.push_back({Piece::Kind::Npc, at, glm::vec3(0.0f), 13});
  }
  return pieces;
}

// The queries both sides run.
struct Segment {
  glm::vec3 from, to;
};
const Segment kAcross{{-5, 1, -5}, {95, 1, 75}};  // corner to corner, 128 units
const Segment kLine{{2, 1.5f, 6}, {90, 1.2f, 70}};
constexpr glm::vec3 kSphereCentre{50, 1, 40};
constexpr float kSphereRadius = 5.0f;
constexpr float kShortRay = 5.0f;

// 100 short rays from head height in the lanes, in every direction, a few dipping to the floor.
std::vector<Segment> short_rays() {
  std::vector<Segment> rays;
  eng::Random rng(7);
  for (int i = 0; i < 100; ++i) {
    const float fx = rng.range(0.0f, 96.0f);
    const float fy = rng.range(0.8f, 1.8f);
    const float fz = rng.range(0.0f, 76.0f);
    const glm::vec3 from(fx, fy, fz);
    const float yaw = rng.range(0.0f, 6.2831853f);
    const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(yaw), rng.range(-0.3f, 0.05f), std::sin(yaw)));
    rays.push_back({from, from + dir * kShortRay});
  }
  return rays;
}

// The ten crates the moving benchmark nudges back and forth (index into the layout).
constexpr int kMovedCrates[] = {3, 40, 77, 120, 161, 205, 250, 301, 356, 420};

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

// The arena in our engine.
class Arena {
 public:
  Arena() {
    eng::log().set_echo(false);
    eng::register_physics_module();
    engine_ = std::make_unique<eng::Engine>();
    eng::install_physics(*engine_);
    world = engine_->service<eng::PhysicsWorld>();
    for (const Piece& p : arena_layout()) {
      switch (p.kind) {
        case Piece::Kind::Crate: {
          eng::Object* o = engine_->create_object(objects.empty() ? "Floor" : "Crate");
          o->transform().set_position(p.position);
          o->set_layer(p.layer);
          o->add<eng::BoxCollider>()->set_size(p.size);
          objects.push_back(o);
          break;
        }
        case Piece::Kind::Zone: {
          eng::Object* zone = engine_->create_object("Zone");
          zone->transform().set_position(p.position);
          auto* s = zone->add<eng::SphereCollider>();
          s->set_radius(kZoneRadius);
          s->set_trigger(true);
          counters.push_back(zone->add<ZoneCounter>());
          objects.push_back(zone);
          break;
        }
        case Piece::Kind::Npc: {
          eng::Object* npc = engine_->create_object("Npc");
          npc->set_layer(p.layer);
          npc->transform().set_position(p.position);
          movers.push_back(npc->add<eng::CharacterMover>());
          objects.push_back(npc);
          break;
        }
      }
    }
    engine_->step_frame(0.02f);
  }

  eng::Engine& engine() { return *engine_; }
  eng::PhysicsWorld* world = nullptr;
  std::vector<eng::Object*> objects;  // in layout order
  std::vector<ZoneCounter*> counters;
  std::vector<eng::CharacterMover*> movers;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

btVector3 bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

// The same arena straight in Bullet, set up the way the physics world sets up its colliders:
// one collision object per collider, solids in the static group, triggers seen by queries
// only, bounds padded once when added, left asleep.
class RawArena {
 public:
  RawArena() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world->setForceUpdateAllAabbs(false);
    for (const Piece& p : arena_layout()) {
      std::unique_ptr<btConvexShape> shape;
      bool trigger = false;
      switch (p.kind) {
        case Piece::Kind::Crate: {
          auto box = std::make_unique<btBoxShape>(bt(p.size * 0.5f));
          box->setMargin(std::min(0.04f, 0.2f * 0.5f * std::min({p.size.x, p.size.y, p.size.z})));
          shape = std::move(box);
          break;
        }
        case Piece::Kind::Zone:
          shape = std::make_unique<btSphereShape>(kZoneRadius);
          trigger = true;
          break;
        case Piece::Kind::Npc:
          shape = std::make_unique<btCapsuleShape>(kNpcRadius, kNpcHeight - 2.0f * kNpcRadius);
          break;
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p.position)));
      object->setActivationState(ISLAND_SLEEPING);
      if (trigger)
        world->addCollisionObject(object.get(), 64, 0);
      else
        world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter);
      world->updateSingleAabb(object.get());
      shapes_.push_back(std::move(shape));
      objects.push_back(std::move(object));
    }
    world->stepSimulation(0.02f, 0, 0.02f);  // as our arena's first frame
  }
  ~RawArena() {
    for (auto& o : objects) world->removeCollisionObject(o.get());
  }

  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // in layout order

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::vector<std::unique_ptr<btConvexShape>> shapes_;
};

// Every object the probe touches, once each (what overlap_sphere reports).
struct RawOverlaps : btCollisionWorld::ContactResultCallback {
  bool needsCollision(btBroadphaseProxy*) const override { return true; }  // triggers too
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 1e-4f) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
  }
  const btCollisionObject* probe = nullptr;
  std::vector<const btCollisionObject*> found;
};

// The side-by-side arenas are only read (the moving benchmark puts back what it moves).
Arena& compared_arena() {
  static Arena a;
  return a;
}
RawArena& raw_arena() {
  static RawArena a;
  return a;
}
// The arena the stepping and moving benchmarks change.
Arena& busy_arena() {
  static Arena a;
  return a;
}

// ---------------------------------------------------------------- side by side

// Bullet's closest-hit ray along a segment: the raw side of both the closest ray and the line.
void raw_closest(benchmark::State& state, const Segment& segment) {
  RawArena& a = raw_arena();
  const btVector3 from = bt(segment.from), to = bt(segment.to);
  int hits = 0;
  for (auto _ : state) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    a.world->rayTest(from, to, cb);
    hits = cb.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  state.counters["hits"] = hits;
}

void ClosestRay_Raw(benchmark::State& state) { raw_closest(state, kAcross); }
BENCHMARK(ClosestRay_Raw);

void ClosestRay_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  const glm::vec3 dir = kAcross.to - kAcross.from;
  int hits = 0;
  for (auto _ : state) {
    auto hit = a.world->raycast(kAcross.from, dir, glm::length(dir));
    hits = hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(ClosestRay_Ours);

void AllHitsRay_Raw(benchmark::State& state) {
  RawArena& a = raw_arena();
  const btVector3 from = bt(kAcross.from), to = bt(kAcross.to);
  int hits = 0;
  for (auto _ : state) {
    btCollisionWorld::AllHitsRayResultCallback cb(from, to);
    a.world->rayTest(from, to, cb);
    hits = cb.m_collisionObjects.size();
    benchmark::DoNotOptimize(cb.m_hitFractions);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(AllHitsRay_Raw);

void AllHitsRay_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  const glm::vec3 dir = kAcross.to - kAcross.from;
  size_t hits = 0;
  for (auto _ : state) {
    auto all = a.world->raycast_all(kAcross.from, dir, glm::length(dir));
    hits = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(AllHitsRay_Ours);

void Line_Raw(benchmark::State& state) { raw_closest(state, kLine); }
BENCHMARK(Line_Raw);

void Line_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  int hits = 0;
  for (auto _ : state) {
    auto hit = a.world->linecast(kLine.from, kLine.to);
    hits = hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(Line_Ours);

void SphereOverlap_Raw(benchmark::State& state) {
  RawArena& a = raw_arena();
  size_t found = 0;
  for (auto _ : state) {
    btSphereShape sphere(kSphereRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(kSphereCentre)));
    RawOverlaps cb;
    cb.probe = &probe;
    a.world->contactTest(&probe, cb);
    found = cb.found.size();
    benchmark::DoNotOptimize(cb.found.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(SphereOverlap_Raw);

void SphereOverlap_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  size_t found = 0;
  for (auto _ : state) {
    auto near = a.world->overlap_sphere(kSphereCentre, kSphereRadius);
    found = near.size();
    benchmark::DoNotOptimize(near.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(SphereOverlap_Ours);

int raw_short_rays(RawArena& a, const std::vector<Segment>& rays) {
  int hits = 0;
  for (const Segment& r : rays) {
    const btVector3 from = bt(r.from), to = bt(r.to);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    a.world->rayTest(from, to, cb);
    hits += cb.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  return hits;
}

int our_short_rays(Arena& a, const std::vector<Segment>& rays) {
  int hits = 0;
  for (const Segment& r : rays) {
    auto hit = a.world->raycast(r.from, r.to - r.from, kShortRay);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  return hits;
}

void HundredShortRays_Raw(benchmark::State& state) {
  RawArena& a = raw_arena();
  const std::vector<Segment> rays = short_rays();
  int hits = 0;
  for (auto _ : state) hits = raw_short_rays(a, rays);
  state.counters["hits"] = hits;
}
BENCHMARK(HundredShortRays_Raw);

void HundredShortRays_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  const std::vector<Segment> rays = short_rays();
  int hits = 0;
  for (auto _ : state) hits = our_short_rays(a, rays);
  state.counters["hits"] = hits;
}
BENCHMARK(HundredShortRays_Ours);

// Ten crates nudged by game code (raw: placed and their bounds renewed), then the 100 rays.
void HundredRaysAfterTenMoves_Raw(benchmark::State& state) {
  RawArena& a = raw_arena();
  const std::vector<Segment> rays = short_rays();
  const std::vector<Piece> layout = arena_layout();
  float nudge = 0.01f;
  int hits = 0;
  for (auto _ : state) {
    for (int i : kMovedCrates) {
      btCollisionObject& o = *a.objects[static_cast<size_t>(i)];
      o.getWorldTransform().setOrigin(bt(layout[static_cast<size_t>(i)].position + glm::vec3(nudge, 0, 0)));
      a.world->updateSingleAabb(&o);
    }
    nudge = -nudge;
    hits = raw_short_rays(a, rays);
  }
  for (int i : kMovedCrates) {
    btCollisionObject& o = *a.objects[static_cast<size_t>(i)];
    o.getWorldTransform().setOrigin(bt(layout[static_cast<size_t>(i)].position));
    a.world->updateSingleAabb(&o);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(HundredRaysAfterTenMoves_Raw);

void HundredRaysAfterTenMoves_Ours(benchmark::State& state) {
  Arena& a = compared_arena();
  const std::vector<Segment> rays = short_rays();
  const std::vector<Piece> layout = arena_layout();
  float nudge = 0.01f;
  int hits = 0;
  for (auto _ : state) {
    for (int i : kMovedCrates)
      a.objects[static_cast<size_t>(i)]->transform().set_position(layout[static_cast<size_t>(i)].position +
                                                                  glm::vec3(nudge, 0, 0));
    nudge = -nudge;
    hits = our_short_rays(a, rays);
  }
  for (int i : kMovedCrates)
    a.objects[static_cast<size_t>(i)]->transform().set_position(layout[static_cast<size_t>(i)].position);
  a.world->sync_transforms();
  state.counters["hits"] = hits;
}
BENCHMARK(HundredRaysAfterTenMoves_Ours);

// ---------------------------------------------------------------- ours alone

void RaycastAllAcrossTheScene(benchmark::State& state) {
  Arena& a = compared_arena();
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
  Arena& a = compared_arena();
  for (auto _ : state) {
    auto hit = a.world->raycast({-5, 1, -5}, {100, 0, 80});
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(RaycastFirstHit);

void FixedStepWithTriggers(benchmark::State& state) {
  Arena& a = busy_arena();
  long before = 0;
  for (ZoneCounter* c : a.counters) before += c->count;
  for (auto _ : state) a.engine().step_frame(0.02f);  // exactly one fixed step per frame
  long after = 0;
  for (ZoneCounter* c : a.counters) after += c->count;
  state.counters["notices/step"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FixedStepWithTriggers);

void FiftyCharacterMoves(benchmark::State& state) {
  Arena& a = busy_arena();
  float sign = 1.0f;
  for (auto _ : state) {
    // A walking step each, back and forth, with gravity.
    for (eng::CharacterMover* m : a.movers) m->move({0.1f * sign, -0.05f, 0.05f * sign});
    sign = -sign;
  }
}
BENCHMARK(FiftyCharacterMoves);

void SyncWithNothingMoved(benchmark::State& state) {
  Arena& a = busy_arena();
  for (auto _ : state) a.world->sync_transforms();
}
BENCHMARK(SyncWithNothingMoved);

// ---------------------------------------------------------------- the summary

// The console output, then ours against raw for every pair of benchmarks named X_Raw and
// X_Ours (real time; the median when repetitions were asked for).
class SideBySide : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Aggregate && !median) continue;
      Timing& t = times_[r.run_name.function_name];
      if (median || !t.median) t = {r.GetAdjustedRealTime(), benchmark::GetTimeUnitString(r.time_unit), median};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-26s %14s %14s %8s\n", "ours against raw Bullet", "raw", "ours", "ratio");
    for (const auto& [name, raw] : times_) {
      const size_t cut = name.rfind("_Raw");
      if (cut == std::string::npos || cut + 4 != name.size()) continue;
      const std::string base = name.substr(0, cut);
      auto ours = times_.find(base + "_Ours");
      if (ours == times_.end()) continue;
      std::printf("%-26s %11.0f %-2s %11.0f %-2s %7.2fx\n", base.c_str(), raw.time, raw.unit.c_str(), ours->second.time,
                  ours->second.unit.c_str(), ours->second.time / raw.time);
    }
  }

 private:
  struct Timing {
    double time = 0;
    std::string unit;
    bool median = false;
  };
  std::map<std::string, Timing> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter(isatty(fileno(stdout)) ? SideBySide::OO_ColorTabular : SideBySide::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
