// Cylinders, cones and hulls: rays stop on their surfaces and pass the air beside them, the
// character mover stands off their slopes, sphere overlaps and trigger zones see them as they
// are, and a hull's corners from a scene file are checked before they are taken.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>

#include "physics_fixture.h"

namespace ptest {
namespace {

// The arena's inflatable cone: base radius 0.85 on the ground, tip 2.2 up.
constexpr float kConeRadius = 0.85f;
constexpr float kConeHeight = 2.2f;
// The can: a cylinder of radius 0.6, 1.8 tall, standing on the ground.
constexpr float kCanRadius = 0.6f;
constexpr float kCanHeight = 1.8f;
// The dorito: a three-sided pyramid, corners 0.95 from the axis, 1.5 tall.
constexpr float kDoritoRadius = 0.95f;
constexpr float kDoritoHeight = 1.5f;

// How far from the true surface a hit may lie (the thin outside margin of cones and hulls).
constexpr float kSurface = 0.01f;

class Shapes : public PhysicsTest {
 protected:
  eng::Object* cone(glm::vec3 base) {
    eng::Object* o = engine.create_object("Cone");
    o->transform().set_position(base + glm::vec3(0, kConeHeight / 2, 0));
    auto* c = o->add<eng::ConeCollider>();
    c->set_radius(kConeRadius);
    c->set_height(kConeHeight);
    return o;
  }
  eng::Object* can(glm::vec3 base) {
    eng::Object* o = engine.create_object("Can");
    o->transform().set_position(base + glm::vec3(0, kCanHeight / 2, 0));
    auto* c = o->add<eng::CylinderCollider>();
    c->set_radius(kCanRadius);
    c->set_height(kCanHeight);
    return o;
  }
  // Made as the arena builds it: the unit pyramid's corners, the object scaled to size.
  eng::Object* dorito(glm::vec3 base) {
    eng::Object* o = engine.create_object("Dorito");
    o->transform().set_position(base + glm::vec3(0, kDoritoHeight / 2, 0));
    o->transform().set_local_scale({2 * kDoritoRadius, kDoritoHeight, 2 * kDoritoRadius});
    EXPECT_EQ(o->add<eng::HullCollider>()->set_points(unit_pyramid()), "");
    return o;
  }
  static std::vector<glm::vec3> unit_pyramid() {
    const float s = std::sqrt(3.0f) / 4.0f;
    return {{0, -0.5f, 0.5f}, {-s, -0.5f, -0.25f}, {s, -0.5f, -0.25f}, {0, 0.5f, 0}};
  }
};

// A horizontal ray along +x at height `y`, `z` off the axis, starting well before the shape.
struct SideRay {
  const char* what;
  float y, z;
};

// Where a ray along +x at (y, z) meets a shape of radius r(y) about the y axis; none when it
// passes beside it.
std::optional<float> round_entry(float radius_at_y, float z) {
  if (std::abs(z) >= radius_at_y) return std::nullopt;
  return -std::sqrt(radius_at_y * radius_at_y - z * z);
}

TEST_F(Shapes, RaysMeetTheConeOnItsSlopeAndPassBesideIt) {
  eng::Object* c = cone({0, 0, 0});
  const SideRay rays[] = {
      {"low, on the axis", 0.3f, 0.0f},
      {"halfway up, on the axis", 1.1f, 0.0f},
      {"above 1 m, off the axis but on the slope", 1.2f, 0.3f},
      {"above 1 m, just beside the slope", 1.2f, 0.42f},
      {"high, beside the slope where a box round the cone would stop it", 1.5f, 0.4f},
      {"high, into the slope", 1.5f, 0.2f},
      {"just under the tip", 2.1f, 0.0f},
      {"over the tip", 2.3f, 0.0f},
      {"low, beside the base", 0.1f, 0.9f},
  };
  for (const SideRay& r : rays) {
    SCOPED_TRACE(r.what);
    const float radius_here = kConeRadius * (1.0f - r.y / kConeHeight);
    const std::optional<float> expected = r.y < kConeHeight ? round_entry(radius_here, r.z) : std::nullopt;
    auto hit = world->raycast({-5, r.y, r.z}, {1, 0, 0});
    ASSERT_EQ(hit.has_value(), expected.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->object, c);
    EXPECT_NEAR(hit->point.x, *expected, kSurface);
    EXPECT_LT(hit->normal.x, 0.0f) << "the normal faces the shooter";
    EXPECT_GT(hit->normal.y, 0.0f) << "the slope's normal leans up";
  }
  // Straight down onto the tip, and just beside the tip.
  auto top = world->raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->point.y, kConeHeight, kSurface);
  auto beside = world->raycast({0.3f, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(beside.has_value());
  EXPECT_NEAR(beside->point.y, kConeHeight * (1.0f - 0.3f / kConeRadius), kSurface);
}

TEST_F(Shapes, RaysMeetTheCanUpToItsRimAndPassOverIt) {
  eng::Object* c = can({0, 0, 0});
  const SideRay rays[] = {
      {"middle", 0.9f, 0.0f},
      {"near the top, off the axis (a capsule's rounded end is lower there)", 1.7f, 0.5f},
      {"near the bottom, off the axis", 0.1f, 0.5f},
      {"beside the side", 0.9f, 0.62f},
      {"over the top", 1.85f, 0.0f},
  };
  for (const SideRay& r : rays) {
    SCOPED_TRACE(r.what);
    const std::optional<float> expected = r.y < kCanHeight ? round_entry(kCanRadius, r.z) : std::nullopt;
    auto hit = world->raycast({-5, r.y, r.z}, {1, 0, 0});
    ASSERT_EQ(hit.has_value(), expected.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->object, c);
    EXPECT_NEAR(hit->point.x, *expected, kSurface);
  }
  // The top is flat right out to the rim.
  auto rim = world->raycast({0.55f, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(rim.has_value());
  EXPECT_NEAR(rim->point.y, kCanHeight, kSurface);
  EXPECT_NEAR(rim->normal.y, 1.0f, 1e-3f);
}

TEST_F(Shapes, RaysMeetTheDoritoOnItsFacesAndPassBesideItsEdges) {
  eng::Object* d = dorito({0, 0, 0});
  // Rays along +z at height y and x across: the face towards −z runs from the base edge at
  // z = −R/2 up to the tip on the axis, and at height y is (1 − y/H) as wide as the base.
  struct Case {
    const char* what;
    float y, x;
    bool hits;
  };
  const Case cases[] = {
      {"low, middle of the face", 0.2f, 0.0f, true},
      {"high, middle of the face", 1.2f, 0.0f, true},
      {"high, beside the edge where a box round it would stop it", 1.2f, 0.3f, false},
      {"low, near a corner", 0.1f, 0.7f, true},
      {"low, beside the corner", 0.1f, 0.85f, false},
      {"over the tip", 1.6f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = world->raycast({c.x, c.y, -5}, {0, 0, 1});
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_EQ(hit->object, d);
    const float shrink = 1.0f - c.y / kDoritoHeight;
    EXPECT_NEAR(hit->point.z, -0.5f * kDoritoRadius * shrink, kSurface);
    EXPECT_LT(hit->normal.z, 0.0f);
  }
}

TEST_F(Shapes, TheHullTurnsAndMovesWithItsObject) {
  eng::Object* d = dorito({0, 0, 0});
  // Half a turn about up: the face that looked towards −z now looks towards +z.
  d->transform().set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  auto front = world->raycast({0, 0.2f, -5}, {0, 0, 1});
  ASSERT_TRUE(front.has_value());
  EXPECT_NEAR(front->point.z, -kDoritoRadius * (1.0f - 0.2f / kDoritoHeight), 0.02f) << "the corner side now";
  d->transform().set_position({10, kDoritoHeight / 2, 0});
  EXPECT_FALSE(world->raycast({0, 0.2f, -5}, {0, 0, 1}).has_value());
  EXPECT_TRUE(world->raycast({10, 0.2f, -5}, {0, 0, 1}).has_value());
}

TEST_F(Shapes, SphereOverlapsSeeTheSlopeNotTheBoxRoundIt) {
  cone({0, 0, 0});
  struct Case {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool touches;
  };
  const Case cases[] = {
      {"high, near the slope", {0.3f, 1.8f, 0}, 0.2f, true},
      {"high, off the slope, inside a box round the cone", {0.45f, 1.8f, 0}, 0.2f, false},
      {"low, at the base", {0.9f, 0.2f, 0}, 0.2f, true},
      {"beside the base", {1.2f, 0.2f, 0}, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(world->overlap_sphere(c.centre, c.radius).size(), c.touches ? 1u : 0u);
  }
}

TEST_F(Shapes, TheMoverStandsOffTheConeSlopeAndWalksPastItsTip) {
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  cone({0, 0, 0});
  eng::Object* player = engine.create_object("Player");
  auto* mover = player->add<eng::CharacterMover>();  // radius 0.5, height 2
  auto walk_from = [&](glm::vec3 start) {
    player->transform().set_position(start + glm::vec3(0, 1.0f + eng::CharacterMover::kSkin, 0));
    for (int i = 0; i < 40; ++i) mover->move(glm::vec3(0.1f, -0.05f, 0));
    return player->transform().position();
  };
  // Head-on, the capsule's lower end stops a radius and a skin off the slope: the slope's
  // outward normal in the x-y plane is (−H, R) / |(−H, R)|, and its lower end's centre sits
  // 0.5 up.
  const glm::vec2 n = glm::normalize(glm::vec2(-kConeHeight, kConeRadius));
  const float reach = 0.5f + eng::CharacterMover::kSkin;
  const float expected_x = -kConeRadius + (reach - 0.5f * n.y) / n.x;
  const glm::vec3 head_on = walk_from({-3, 0, 0});
  EXPECT_NEAR(head_on.x, expected_x, 0.03f);
  EXPECT_NEAR(head_on.z, 0.0f, 0.02f);

  // Passing 1.4 off the axis (radius 0.5 + base 0.85 = 1.35): the mover walks by untouched.
  const glm::vec3 by = walk_from({-3, 0, 1.4f});
  EXPECT_NEAR(by.x, 1.0f, 0.02f);
  EXPECT_NEAR(by.z, 1.4f, 0.02f);
}

TEST_F(Shapes, ATriggerHullSeesWhatEntersItsShape) {
  eng::Object* zone = dorito({0, 0, 0});
  zone->get<eng::HullCollider>()->set_trigger(true);
  TriggerLog* log = zone->add<TriggerLog>();
  // A small ball beside an edge, inside the box round the pyramid but outside the pyramid.
  eng::Object* ball = sphere("Ball", {0.45f, 1.1f, -0.3f}, 0.05f);
  steps(2);
  EXPECT_TRUE(log->take().empty());
  ball->transform().set_position({0, 0.4f, 0});
  steps(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"enter:Ball", "stay:Ball"}));
}

TEST_F(Shapes, HullCornersAreCheckedBeforeTheyAreTaken) {
  eng::Object* o = engine.create_object("Hull");
  auto* hull = o->add<eng::HullCollider>();
  const std::vector<glm::vec3> cube = hull->points();
  ASSERT_EQ(cube.size(), 8u) << "by default the unit cube";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<glm::vec3> too_many(eng::kMaxHullPoints + 1, glm::vec3(0));
  for (size_t i = 0; i < too_many.size(); ++i) {
    const float t = static_cast<float>(i);
    too_many[i] = glm::vec3(std::cos(t), std::sin(t), 0.01f * t);
  }
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    const char* fault;  // a part of the fault's text
  };
  const Case cases[] = {
      {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "at least 4"},
      {"all in one place", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, "one place"},
      {"on one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, "one line"},
      {"flat", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}}, "one plane"},
      {"not finite", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, nan}}, "not finite"},
      {"too many", too_many, "at most"},
  };
  const eng::FieldInfo* field = hull->class_info().field("points");
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(hull->set_points(c.points).find(c.fault), std::string::npos);
    // As a scene file writes it: refused, the corners kept.
    eng::Json list = eng::Json::array();
    for (const glm::vec3& p : c.points) list.push_back({p.x, p.y, p.z});
    EXPECT_NE(field->write(*hull, list, nullptr), "");
    EXPECT_EQ(hull->points(), cube);
  }
  const std::vector<glm::vec3> tetra = unit_pyramid();
  eng::Json list = eng::Json::array();
  for (const glm::vec3& p : tetra) list.push_back({p.x, p.y, p.z});
  EXPECT_EQ(field->write(*hull, list, nullptr), "");
  EXPECT_EQ(hull->points(), tetra);
  // The written corners are the ones rays meet.
  auto hit = world->raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 0.5f, kSurface);
}

}  // namespace
}  // namespace ptest
