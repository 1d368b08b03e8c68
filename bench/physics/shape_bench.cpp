// What a ray costs against one prop of each collider shape the arenas use, as shots and sight
// lines meet them: a box, a cylinder (the can), a cone, the dorito's four-cornered hull and a
// snake's hull of 74 corners. A ray "into" the prop starts 5 m off and meets its side on the
// axis; a ray "past" it runs diagonally 1.1 times the prop's round radius off its axis: inside
// the box round the prop (so Bullet tests the shape itself), beside every round shape, while a
// box's corner still stops it ("hit share").

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"

namespace {

enum Shape { kBox, kCylinder, kCone, kPyramid, kSnake };
const char* const kShapeNames[] = {"box", "cylinder", "cone", "pyramid_hull", "snake_hull"};

std::vector<glm::vec3> pyramid_corners() {
  const float s = std::sqrt(3.0f) / 4.0f;
  return {{0, -0.5f, 0.5f}, {-s, -0.5f, -0.25f}, {s, -0.5f, -0.25f}, {0, 0.5f, 0}};
}

// The arena builder's snake: three rings over each rounded end of a unit capsule, 12 round.
std::vector<glm::vec3> capsule_corners() {
  std::vector<glm::vec3> points = {{0, 1, 0}, {0, -1, 0}};
  for (int k = 0; k < 3; ++k) {
    const float theta = 1.5707963f * static_cast<float>(k) / 3.0f;
    const float lift = 0.5f + 0.5f * std::sin(theta), ring = 0.5f * std::cos(theta);
    for (int i = 0; i < 12; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
      for (float sign : {1.0f, -1.0f}) points.emplace_back(ring * std::cos(a), sign * lift, ring * std::sin(a));
    }
  }
  return points;
}

struct OneProp {
  explicit OneProp(Shape shape) {
    eng::log().set_echo(false);
    eng::register_physics_module();
    eng::install_physics(engine);
    world = engine.service<eng::PhysicsWorld>();
    eng::Object* o = engine.create_object("Prop");
    o->transform().set_local_scale({1.7f, 2.2f, 1.7f});
    switch (shape) {
      case kBox:
        o->add<eng::BoxCollider>();
        break;
      case kCylinder:
        o->add<eng::CylinderCollider>();
        break;
      case kCone:
        o->add<eng::ConeCollider>();
        break;
      case kPyramid:
        (void)o->add<eng::HullCollider>()->set_points(pyramid_corners());
        break;
      case kSnake:
        o->transform().set_local_scale({0.9f, 1.5f, 0.9f});
        (void)o->add<eng::HullCollider>()->set_points(capsule_corners());
        break;
    }
    world->sync_transforms();
  }
  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
};

void RayIntoOneProp(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const bool past = state.range(1) != 0;
  OneProp prop(shape);
  state.SetLabel(std::string(kShapeNames[shape]) + (past ? ", past" : ", into"));
  const float round = shape == kSnake ? 0.45f : 0.85f;
  glm::vec3 from(-5.0f, 0.3f, 0.0f), direction(1, 0, 0);
  if (past) {
    // Along x = z, shifted across it by 1.1 × the radius.
    direction = glm::normalize(glm::vec3(1, 0, 1));
    const glm::vec3 across = glm::normalize(glm::vec3(1, 0, -1)) * (1.1f * round);
    from = across - direction * 5.0f + glm::vec3(0, 0.3f, 0);
  }
  int hits = 0;
  for (auto _ : state) {
    auto hit = prop.world->raycast(from, direction, 10.0f);
    hits += hit.has_value() ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RayIntoOneProp)->ArgsProduct({{kBox, kCylinder, kCone, kPyramid, kSnake}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
