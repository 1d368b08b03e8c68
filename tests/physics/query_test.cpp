// Ray, line and sphere queries: hits in distance order, masks, triggers, shielding walls,
// exact sphere boundaries, bad input, and queries that follow objects as they change.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "physics_fixture.h"

namespace ptest {
namespace {

using eng::kAllLayers;
using eng::layer_bit;
using eng::TriggerQuery;

// NaN compares false with every number, so a plain "less than zero" check would let it through.
// The bad-input cases below cover it on its own for that reason.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Queries : public PhysicsTest {};

TEST_F(Queries, RaycastAllReturnsEveryBoxAlongTheRayNearestFirst) {
  // Made far-first, so the order must come from the distances.
  eng::Object* far = box("Far", {10, 0, 0});
  eng::Object* near = box("Near", {5, 0, 0});
  box("Aside", {7, 3, 0});

  // The direction has length 2, yet the distances below are in world units: the near box's face is
  // at 5 − 0.5 = 4.5 and the far one's at 9.5. An unscaled ray parameter would give half of that.
  auto hits = world->raycast_all({0, 0, 0}, {2, 0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, near);
  EXPECT_EQ(hits[1].object, far);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hits[1].point.x, 9.5f, 1e-3f);
  // The normal points out of the face that was hit, back towards the ray's origin.
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hits[0].collider, near->get<eng::BoxCollider>());
  EXPECT_EQ(hits[0].body, nullptr);

  auto first = world->raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->object, near);

  // 7 lies between the two faces at 4.5 and 9.5, so only the near box is reached.
  EXPECT_EQ(world->raycast_all({0, 0, 0}, {1, 0, 0}, 7.0f).size(), 1u) << "a finite ray stops at its length";
  EXPECT_TRUE(world->raycast_all({0, 0, 0}, {-1, 0, 0}).empty());

  // A twin in the very same place: equally near, the earlier-made one is the first hit.
  box("Twin", {5, 0, 0});
  // Both boxes are hit at 4.5, so distance alone can't decide. The order of creation breaks the
  // tie, in the single hit and in the full list alike, which keeps results repeatable.
  EXPECT_EQ(world->raycast({0, 0, 0}, {1, 0, 0})->object, near);
  auto three = world->raycast_all({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].object, near);
  EXPECT_EQ(three[1].object->name(), "Twin");
}

TEST_F(Queries, AWallOnTheLineShieldsTheTarget) {
  // As a blast checks its targets: from the target's position (inside the target's own box,
  // which a line never hits from inside) back to the bomb.
  eng::Object* bomb = box("Bomb", {0, 0, 0});
  box("Target", {10, 0, 0});
  // Distance is measured from the start of the line: from x = 10 to the bomb's face at 0.5 is 9.5.
  // The target's box spans 9.5 to 10.5 around the start and is not reported.
  auto clear = world->linecast({10, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(clear.has_value());
  EXPECT_EQ(clear->object, bomb);
  EXPECT_NEAR(clear->distance, 9.5f, 1e-3f);

  // The wall covers x from 4.9 to 5.1, between the two, so it becomes the nearest hit and hides
  // the bomb.
  eng::Object* wall = box("Wall", {5, 0, 0}, {0.2f, 4, 4});
  auto shielded = world->linecast({10, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(shielded.has_value());
  EXPECT_EQ(shielded->object, wall);

  EXPECT_FALSE(world->linecast({10, 0, 0}, {6, 0, 0}).has_value()) << "the segment ends before the wall";
}

TEST_F(Queries, MaskSelectsLayers) {
  eng::Object* npc = box("Npc", {3, 0, 0}, glm::vec3(1), 13);
  eng::Object* prop = box("Prop", {6, 0, 0}, glm::vec3(1), 0);
  struct Case {
    eng::LayerMask mask;
    eng::Object* expected;
  };
  // The boxes are on layers 13 and 0. With every layer allowed the npc wins as the nearer one;
  // layer 11 holds nothing, so it adds nothing to a mask and finds nothing alone; a mask of 0 lets
  // no layer through.
  const Case cases[] = {
      {kAllLayers, npc},        {layer_bit(13), npc}, {layer_bit(0), prop}, {layer_bit(0) | layer_bit(11), prop},
      {layer_bit(11), nullptr}, {0, nullptr},
  };
  for (const Case& c : cases) {
    auto hit = world->raycast({0, 0, 0}, {1, 0, 0}, eng::PhysicsWorld::kInfinity, c.mask);
    EXPECT_EQ(hit ? hit->object : nullptr, c.expected) << "mask " << c.mask;
    // The sphere reaches x = 4 at most, while the prop starts at 5.5, so the npc is the only box
    // it can find. It must turn up exactly when the mask holds layer 13, which are the same cases
    // where the ray expects the npc.
    auto near = world->overlap_sphere({3, 0, 0}, 1.0f, c.mask);
    const bool npc_found = !near.empty() && near.front()->object().layer() == 13;
    EXPECT_EQ(npc_found, c.expected == npc) << "overlap with mask " << c.mask;
  }
}

TEST_F(Queries, TriggersAreSkippedByRaysUnlessAsked) {
  // The zone stands in front of the wall, so a ray that counts triggers has to stop at it and one
  // that skips them has to go on to the wall.
  eng::Object* zone = box("Zone", {3, 0, 0});
  zone->get<eng::BoxCollider>()->set_trigger(true);
  eng::Object* wall = box("Wall", {6, 0, 0});

  EXPECT_EQ(world->raycast({0, 0, 0}, {1, 0, 0})->object, wall);
  EXPECT_EQ(world->raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Include)->object, zone);
  EXPECT_EQ(world->raycast_all({0, 0, 0}, {1, 0, 0}).size(), 1u);
  EXPECT_EQ(world->raycast_all({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Include).size(), 2u);
  EXPECT_EQ(world->linecast({0, 0, 0}, {10, 0, 0})->object, wall);
  // The defaults differ: rays and lines leave triggers out unless told to include them, while
  // sphere overlaps report them unless told to ignore them.
  EXPECT_EQ(world->overlap_sphere({3, 0, 0}, 0.1f).size(), 1u) << "sphere overlaps see triggers by default";
  EXPECT_TRUE(world->overlap_sphere({3, 0, 0}, 0.1f, kAllLayers, TriggerQuery::Ignore).empty());
}

// Each target sits far from the others; the query sphere's surface is `gap` away from the
// target's surface (negative: overlapping). Within the touch tolerance counts as overlapping.
TEST_F(Queries, OverlapSphereIsExactAtTheBoundary) {
  eng::Object* cube = box("Cube", {0, 0, 0}, glm::vec3(2));  // faces at ±1
  eng::Object* ball = sphere("Ball", {100, 0, 0}, 1.0f);
  eng::Object* pill = capsule("Pill", {200, 0, 0}, 0.5f, 3.0f);  // ends at y = ±1.5
  struct Case {
    const char* what;
    eng::Object* target;
    glm::vec3 centre;
    // For the first box case the centre is at x = −3 and the face at −1, which gives 2. The
    // capsule's side is at 200.5, so from 202 it is 1.5; its end at 1.5 is 3 away from 4.5. The
    // value must match the centre given, since the radius is worked out from it.
    float distance;  // from the centre to the target's surface
    float gap;
    bool expected;
  };
  const Case cases[] = {
      {"box face, touching", cube, {-3, 0.3f, 0.2f}, 2, 0, true},
      {"box face, within tolerance", cube, {-3, 0.3f, 0.2f}, 2, 5e-5f, true},
      {"box face, just outside", cube, {-3, 0.3f, 0.2f}, 2, 1e-3f, false},
      {"box face, just inside", cube, {-3, 0.3f, 0.2f}, 2, -1e-3f, true},
      {"box top face, touching", cube, {0.5f, 4, -0.5f}, 3, 0, true},
      {"box top face, just outside", cube, {0.5f, 4, -0.5f}, 3, 2e-4f, false},
      {"sphere, touching", ball, {100, 4, 0}, 3, 0, true},
      {"sphere, just outside", ball, {100, 4, 0}, 3, 1e-3f, false},
      {"sphere, just inside", ball, {100, 4, 0}, 3, -1e-3f, true},
      {"capsule side, touching", pill, {202, 0.5f, 0}, 1.5f, 0, true},
      {"capsule side, just outside", pill, {202, 0.5f, 0}, 1.5f, 1e-3f, false},
      {"capsule end, touching", pill, {200, 4.5f, 0}, 3, 0, true},
      {"capsule end, just outside", pill, {200, 4.5f, 0}, 3, 1e-3f, false},
      {"capsule end, just inside", pill, {200, 4.5f, 0}, 3, -1e-3f, true},
      {"centre inside the box", cube, {0.2f, 0.1f, 0}, 0, -0.1f, true},
  };
  for (const Case& c : cases) {
    // A positive gap shrinks the sphere and a negative one grows it. With distance 2, a gap of
    // 5e-5 gives radius 1.99995 and still counts as touching, while 1e-3 gives 1.999 and does not.
    // The table's cases place the tolerance between 5e-5 and 2e-4.
    const float radius = c.distance - c.gap;
    auto found = world->overlap_sphere(c.centre, radius);
    const bool hit = std::find_if(found.begin(), found.end(),
                                  [&](eng::Collider* col) { return &col->object() == c.target; }) != found.end();
    EXPECT_EQ(hit, c.expected) << c.what << " (radius " << radius << ")";
    // The targets are 100 apart and the spheres are small, so a second result would be a wrong or
    // repeated collider.
    EXPECT_LE(found.size(), 1u) << c.what;
  }
}

TEST_F(Queries, BadInputWarnsAndFindsNothing) {
  box("Target", {5, 0, 0});
  struct Case {
    const char* what;
    // Held as a function so that the query runs inside the loop, after the log has been cleared,
    // and its warning is counted for its own case. It returns true if anything was found,
    // whichever kind of query it wraps.
    std::function<bool()> finds_something;
  };
  const Case cases[] = {
      {"zero direction",
       [&] {
         return world->raycast({0, 0, 0}, {0, 0, 0}).has_value();
       }},
      {"NaN origin",
       [&] {
         return world->raycast({kNaN, 0, 0}, {1, 0, 0}).has_value();
       }},
      {"NaN direction",
       [&] {
         return !world->raycast_all({0, 0, 0}, {1, kNaN, 0}).empty();
       }},
      {"negative distance",
       [&] {
         return world->raycast({0, 0, 0}, {1, 0, 0}, -1.0f).has_value();
       }},
      {"NaN distance",
       [&] {
         return !world->raycast_all({0, 0, 0}, {1, 0, 0}, kNaN).empty();
       }},
      {"NaN line end",
       [&] {
         return world->linecast({0, 0, 0}, {kNaN, 0, 0}).has_value();
       }},
      {"negative radius",
       [&] {
         // The sphere is centred in the target, so a radius whose sign was dropped would find it
         // and fail the case.
         return !world->overlap_sphere({5, 0, 0}, -1.0f).empty();
       }},
      {"NaN radius",
       [&] {
         return !world->overlap_sphere({5, 0, 0}, kNaN).empty();
       }},
      {"infinite centre",
       [&] {
         return !world->overlap_sphere({std::numeric_limits<float>::infinity(), 0, 0}, 1.0f).empty();
       }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count must be exactly one: a silent refusal fails, and so does
    // warning twice for one call.
    eng::log().clear();
    EXPECT_FALSE(c.finds_something()) << c.what;
    EXPECT_EQ(warnings_containing("physics:"), 1) << c.what;
  }
  // The same target is found with good input, quietly.
  eng::log().clear();
  EXPECT_TRUE(world->raycast({0, 0, 0}, {1, 0, 0}).has_value());
  EXPECT_FALSE(world->overlap_sphere({5, 0, 0}, 0.0f).empty()) << "a zero radius is a point test";
  // Start and end are the same point inside the target. Unlike a ray with zero direction, this is
  // valid input: it gives no hit and, as the next check shows, no warning.
  EXPECT_FALSE(world->linecast({5, 0, 0}, {5, 0, 0}).has_value()) << "an empty segment crosses nothing";
  EXPECT_EQ(warnings_containing("physics:"), 0);
}

// No step is run anywhere in this test, so each query has to see the current transforms, parents
// and enabled states by itself.
TEST_F(Queries, QueriesFollowMovesScaleParentsAndLiveness) {
  eng::Object* target = box("Target", {5, 0, 0});
  // A miss gives −1, which no real hit can return, so one helper serves both the distance checks
  // and the check for a miss.
  auto distance = [&] {
    auto hit = world->raycast({0, 0, 0}, {1, 0, 0});
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 4.5f, 1e-3f);

  target->transform().set_position({8, 0, 0});
  EXPECT_NEAR(distance(), 7.5f, 1e-3f) << "moved without a step";

  target->transform().set_local_scale({4, 1, 1});
  // Four wide means two to each side, so the near face is at 8 − 2 = 6.
  EXPECT_NEAR(distance(), 6.0f, 1e-3f) << "scaled to 4 wide";

  // The offset is in local units: 0.5 times the scale of 4 moves the box by 2, to a centre at x =
  // 10 and a near face at 8.
  target->get<eng::BoxCollider>()->set_center({0.5f, 0, 0});
  EXPECT_NEAR(distance(), 8.0f, 1e-3f) << "centre offset scales with the object";

  eng::Object* parent = engine.create_object("Parent");
  parent->transform().set_position({0, 0, 10});
  // Passing false keeps the local position, so the target jumps to z = 10 and the ray along z = 0
  // misses it. Seen from the parent's position the distance is still 8.
  target->set_parent(parent, false);  // local placement kept: now 10 further along z
  EXPECT_LT(distance(), 0.0f);
  EXPECT_NEAR(world->raycast({0, 0, 10}, {1, 0, 0})->distance, 8.0f, 1e-3f);
  // A quarter turn about y takes local +x to −z, carrying the scaled box and its offset along with
  // the parent.
  parent->transform().set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // The child at local x = 8 now lies along −z from the parent; the ray along x misses it.
  EXPECT_FALSE(world->raycast({0, 0, 10}, {1, 0, 0}).has_value());
  EXPECT_TRUE(world->raycast({0, 0, 10}, {0, 0, -1}).has_value());

  target->get<eng::BoxCollider>()->set_enabled(false);
  EXPECT_FALSE(world->raycast({0, 0, 10}, {0, 0, -1}).has_value()) << "disabled";
  target->get<eng::BoxCollider>()->set_enabled(true);
  // Only the parent is switched off; the child's own collider stays enabled, yet it drops out of
  // queries until the parent is active again.
  parent->set_active(false);
  EXPECT_FALSE(world->raycast({0, 0, 10}, {0, 0, -1}).has_value()) << "parent inactive";
  parent->set_active(true);
  EXPECT_TRUE(world->raycast({0, 0, 10}, {0, 0, -1}).has_value());
}

TEST_F(Queries, HitsReportTheBodyCarryingTheCollider) {
  eng::Object* crate = box("Crate", {5, 0, 0});
  auto* body = crate->add<eng::RigidBody>();
  body->set_use_gravity(false);
  // The handle has no body of its own. It sits at y = 3 and the rock at y = 6, clear of the crate
  // and of each other, so each ray below meets just one collider.
  eng::Object* handle = engine.create_object("Handle", crate);
  handle->transform().set_local_position({0, 3, 0});
  handle->add<eng::SphereCollider>()->set_radius(0.5f);
  box("Rock", {5, 6, 0});

  EXPECT_EQ(world->raycast({0, 0, 0}, {1, 0, 0})->body, body);
  EXPECT_EQ(world->raycast({0, 3, 0}, {1, 0, 0})->body, body) << "a child collider rides on the body";
  EXPECT_EQ(world->raycast({0, 6, 0}, {1, 0, 0})->body, nullptr);
  // The same answer is needed after the simulation has run. Gravity is off, so the crate and its
  // handle are still in the ray's path.
  steps(1);
  EXPECT_EQ(world->raycast({0, 3, 0}, {1, 0, 0})->body, body);
}

}  // namespace
}  // namespace ptest
