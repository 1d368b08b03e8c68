// Rigid bodies: gravity, resting on static geometry, explosion pushes that scale with mass and
// distance, teleports, kinematic bodies, and bad field values clamped with a warning.
#include "physics_fixture.h"

namespace ptest {
namespace {

// Drives rigid bodies through the fixture's fixed steps and compares positions and velocities with
// hand-worked physics. The ball helper makes spheres of radius 0.25 with a chosen mass, and most
// tests turn gravity off so that the velocity read back comes from the push alone. Pushes and
// impulses are often read at once, without a step, because they must change the velocity
// immediately; steps are then run to see the body travel. The last test writes bad values through
// the class's field table instead of the setters.
class Bodies : public PhysicsTest {
 protected:
  eng::RigidBody* ball(const std::string& name, glm::vec3 position, float mass, bool gravity = true) {
    auto* body = sphere(name, position, 0.25f)->add<eng::RigidBody>();
    body->set_mass(mass);
    body->set_use_gravity(gravity);
    return body;
  }
};

TEST_F(Bodies, GravityMakesABodyFallAndTheFloorStopsIt) {
  eng::RigidBody* falling = ball("Falling", {0, 20, 0}, 1.0f);
  eng::RigidBody* floating = ball("Floating", {5, 20, 0}, 1.0f, false);
  steps(50);  // one second
  // Exact free fall over one second is 4.905. Stepping velocity before position at 0.02 s gives
  // about 5.003, so the tolerance of 0.15 leaves room for the error of fixed steps.
  EXPECT_NEAR(falling->transform().position().y, 20.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  EXPECT_FLOAT_EQ(floating->transform().position().y, 20.0f);

  // Centred at -0.5 and 1 thick, the floor has its top at y = 0, so a ball at rest has its centre
  // one radius up, at 0.25.
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  eng::RigidBody* dropped = ball("Dropped", {-3, 2, 0}, 1.0f);
  steps(150);
  EXPECT_NEAR(dropped->transform().position().y, 0.25f, 0.03f) << "rests on the floor's top face";
  EXPECT_NEAR(glm::length(dropped->velocity()), 0.0f, 0.05f);
}

TEST_F(Bodies, ExplosionPushScalesWithMassAndDistanceAndStopsAtTheRadius) {
  const glm::vec3 centre(0, 0, 0);
  struct Case {
    const char* what;
    glm::vec3 position;
    float mass;
    float expected_speed;  // force × (1 − d / radius) / mass
  };
  const float force = 12.0f, radius = 6.0f;
  // The expected speeds work out to 16, 8, 4, 0 and 0. The bodies vector keeps this order, so an
  // index means the same case in both.
  const Case cases[] = {
      {"light, near", {2, 0, 0}, 0.5f, 12.0f * (1 - 2.0f / 6) / 0.5f},
      {"heavy, near", {-2, 0, 0}, 1.0f, 12.0f * (1 - 2.0f / 6) / 1.0f},
      {"heavy, further", {0, 0, 4}, 1.0f, 12.0f * (1 - 4.0f / 6) / 1.0f},
      {"beyond the radius", {7, 0, 0}, 1.0f, 0.0f},
      {"far away", {30, 0, 30}, 0.5f, 0.0f},
  };
  std::vector<eng::RigidBody*> bodies;
  for (const Case& c : cases) bodies.push_back(ball(c.what, c.position, c.mass, false));
  steps(1);
  for (eng::RigidBody* b : bodies) b->add_explosion_force(force, centre, radius);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const glm::vec3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expected_speed, 1e-3f) << cases[i].what;
    // A body that got no push has zero velocity, whose dot product is 0 and would fail the
    // direction check.
    if (cases[i].expected_speed > 0) {
      EXPECT_GT(glm::dot(v, cases[i].position - centre), 0.0f) << cases[i].what << " is pushed away";
    }
  }
  // The first two bodies are both at distance 2 and differ only in mass, so the ratio is 16 / 8.
  EXPECT_NEAR(glm::length(bodies[0]->velocity()) / glm::length(bodies[1]->velocity()), 2.0f, 1e-3f)
      << "half the mass, twice the speed";

  const glm::vec3 before = bodies[0]->transform().position();
  steps(5);
  // Five steps are 0.1 s, so the light body moves about 1.6 along x.
  EXPECT_NEAR(bodies[0]->transform().position().x - before.x, 0.1f * cases[0].expected_speed, 0.02f)
      << "the body travels with its new velocity";
  EXPECT_EQ(bodies[3]->transform().position(), cases[3].position);
}

TEST_F(Bodies, UpwardsModifierLiftsBodiesLevelWithTheBlast) {
  eng::RigidBody* level = ball("Level", {3, 0, 0}, 1.0f, false);
  level->add_explosion_force(10.0f, {0, 0, 0}, 6.0f, 3.0f);
  const glm::vec3 v = level->velocity();
  // Pushed from (0, −3, 0): along (3, 3, 0), with the strength of distance 3.
  EXPECT_NEAR(v.x, v.y, 1e-4f);
  EXPECT_GT(v.y, 0.0f);
  // The strength uses the distance to the real centre: 1 - 3 / 6 = 0.5, a speed of 5. Measured
  // from the lowered point, about 4.24 away, it would be only about 2.9.
  EXPECT_NEAR(glm::length(v), 10.0f * 0.5f, 1e-3f);

  eng::RigidBody* on_top = ball("OnTop", {20, 0, 0}, 1.0f, false);
  on_top->add_explosion_force(10.0f, {20, 0, 0}, 6.0f, 0.0f);
  EXPECT_NEAR(on_top->velocity().y, 10.0f, 1e-3f) << "at the very centre the push is straight up";
}

TEST_F(Bodies, APushRightAfterAMassChangeUsesTheNewMass) {
  eng::RigidBody* b = ball("Ball", {0, 0, 0}, 1.0f, false);
  steps(1);
  b->set_mass(4.0f);
  b->add_impulse({8, 0, 0});
  // 8 / 4 = 2, read before another step has run; the same impulse after a step adds 2 more.
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-4f);
  steps(1);
  b->add_impulse({8, 0, 0});
  EXPECT_NEAR(b->velocity().x, 4.0f, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesIgnorePushesAndFollowTheirTransform) {
  eng::RigidBody* lift = ball("Lift", {0, 0, 0}, 1.0f);
  lift->set_kinematic(true);
  // Gravity is still on for this body, so staying at the origin shows that both the push and
  // gravity are ignored.
  lift->add_explosion_force(100.0f, {1, 0, 0}, 5.0f);
  steps(5);
  EXPECT_EQ(lift->transform().position(), glm::vec3(0, 0, 0)) << "no gravity, no push";
  lift->transform().set_position({0, 1, 0});
  steps(1);
  // Moving 1 unit within a single step of 0.02 s is a speed of 50.
  EXPECT_NEAR(lift->velocity().y, 1.0f / kStep, 1e-2f) << "the velocity it was moved with";
  // The ray runs at y = 1, where a sphere of radius 0.25 left at the origin would be missed, so
  // the collider has followed the transform.
  EXPECT_TRUE(world->raycast({-5, 1, 0}, {1, 0, 0}).has_value());
}

TEST_F(Bodies, TeleportingABodyKeepsItsVelocity) {
  eng::RigidBody* b = ball("Ball", {0, 0, 0}, 1.0f, false);
  b->set_velocity({2, 0, 0});
  steps(10);
  EXPECT_NEAR(b->transform().position().x, 0.4f, 1e-3f);
  b->transform().set_position({-10, 5, 0});
  steps(10);
  // Ten steps at speed 2 cover 0.4, counted from the new place: -10 + 0.4 = -9.6.
  EXPECT_NEAR(b->transform().position().x, -9.6f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-4f);
}

TEST_F(Bodies, BadFieldValuesWarnAndClamp) {
  eng::Object* o = engine.create_object("Odd");
  auto* body = o->add<eng::RigidBody>();
  auto* cube = o->add<eng::BoxCollider>();
  auto* ball = o->add<eng::SphereCollider>();
  auto* pill = o->add<eng::CapsuleCollider>();
  struct Case {
    eng::Component* component;
    const char* field;
    eng::Json value;
  };
  const Case cases[] = {
      {body, "mass", 0.0},   {body, "mass", -3.0},   {cube, "size", eng::Json::array({1.0, -2.0, 1.0})},
      {ball, "radius", 0.0}, {pill, "height", -1.0},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so the single warning expected below belongs to this write and not to
    // an earlier one.
    eng::log().clear();
    const eng::FieldInfo* f = c.component->class_info().field(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    EXPECT_EQ(f->write(*c.component, c.value, nullptr), "") << c.field;
    EXPECT_EQ(warnings_containing("\"Odd\""), 1) << c.field << " = " << c.value.dump();
  }
  EXPECT_FLOAT_EQ(body->mass(), eng::kMinBodyMass);
  // Only the negative component is raised to the minimum; the valid ones keep their 1.
  EXPECT_EQ(cube->size(), glm::vec3(1, eng::kMinColliderSize, 1));
  EXPECT_FLOAT_EQ(ball->radius(), eng::kMinColliderSize);
  EXPECT_FLOAT_EQ(pill->height(), eng::kMinColliderSize);
  steps(3);  // the clamped shapes simulate without trouble
  EXPECT_TRUE(std::isfinite(o->transform().position().y));
}

}  // namespace
}  // namespace ptest
