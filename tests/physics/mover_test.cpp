// The character mover: sliding along walls, stopping head-on, never tunnelling, climbing
// steps up to its step height, standing on ground, and passing through triggers.
#include "physics_fixture.h"

namespace ptest {
namespace {

class Mover : public PhysicsTest {
 protected:
  // A player capsule (radius 0.5, height 2) standing on a large floor whose top is y = 0.
  Mover() {
    box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    player = engine.create_object("Player");
    player->transform().set_position({0, 1.0f + eng::CharacterMover::kSkin, 0});
    mover = player->add<eng::CharacterMover>();
  }
  // Walks in `frames` equal moves with a little gravity.
  void walk(glm::vec3 total, int frames) {
    for (int i = 0; i < frames; ++i) mover->move(total / static_cast<float>(frames) + glm::vec3(0, -0.05f, 0));
  }
  glm::vec3 at() const { return player->transform().position(); }

  eng::Object* player = nullptr;
  eng::CharacterMover* mover = nullptr;
};

// The wall's near face is at x = 2; the capsule's centre stops a radius and a skin short.
constexpr float kStopX = 2.0f - 0.5f - eng::CharacterMover::kSkin;

TEST_F(Mover, SlidesAlongAWallKeepingTheTangentialPart) {
  box("Wall", {2.5f, 1, 0}, {1, 4, 40});
  walk({4, 0, 3}, 20);
  EXPECT_NEAR(at().x, kStopX, 0.01f);
  EXPECT_NEAR(at().z, 3.0f, 0.02f) << "the motion along the wall is kept";
  EXPECT_TRUE(mover->grounded());

  // One long diagonal move does the same.
  player->transform().set_position({0, 1.01f, 10});
  const glm::vec3 moved = mover->move({4, 0, 3});
  EXPECT_NEAR(at().x, kStopX, 0.01f);
  EXPECT_NEAR(at().z, 13.0f, 0.02f);
  EXPECT_NEAR(moved.z, 3.0f, 0.02f);
}

TEST_F(Mover, StopsAgainstAWallHeadOnAndNeverPassesThrough) {
  box("Wall", {2.5f, 1, 0}, {1, 4, 40});
  walk({4, 0, 0}, 20);
  EXPECT_NEAR(at().x, kStopX, 0.01f);
  EXPECT_NEAR(at().z, 0.0f, 1e-4f);
  walk({4, 0, 0}, 20);
  EXPECT_NEAR(at().x, kStopX, 0.01f) << "pressing on does not push through";

  box("Sheet", {-5, 1, 0}, {0.05f, 4, 40});
  mover->move({-30, 0, 0});  // far faster than any walk
  EXPECT_GT(at().x, -5.0f) << "a thin wall stops a very long move";
}

TEST_F(Mover, ClimbsStepsUpToItsStepHeight) {
  struct Case {
    float step;
    bool climbs;
  };
  const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}, {0.6f, false}};
  float z = 0;
  for (const Case& c : cases) {
    z += 10;
    box("Step", {7, c.step / 2, z}, {10, c.step, 4});
    player->transform().set_position({0, 1.01f, z});
    walk({4, 0, 0}, 40);
    if (c.climbs) {
      EXPECT_GT(at().x, 2.1f) << "step " << c.step;
      EXPECT_NEAR(at().y, c.step + 1.0f + eng::CharacterMover::kSkin, 0.02f) << "step " << c.step;
    } else {
      // Held at the step's foot (the rounded end of the capsule may rest against its edge).
      EXPECT_GT(at().x, 1.45f) << "step " << c.step;
      EXPECT_LT(at().x, 1.6f) << "step " << c.step;
      EXPECT_NEAR(at().y, 1.01f, 0.02f) << "step " << c.step;
    }
    EXPECT_TRUE(mover->grounded()) << "step " << c.step;
  }
}

TEST_F(Mover, WalksDownStairsWithoutLeavingTheGround) {
  // Three drops of 0.2 from a landing at y = 0.6 to the floor: landing up to x = −1, treads
  // from −1 to 0 (top 0.4) and from 0 to 1 (top 0.2).
  box("Landing", {-5.5f, 0.3f, 0}, {9, 0.6f, 4});
  box("Tread2", {-0.5f, 0.2f, 0}, {1, 0.4f, 4});
  box("Tread1", {0.5f, 0.1f, 0}, {1, 0.2f, 4});
  player->transform().set_position({-2, 1.61f, 0});
  mover->move({0, -0.05f, 0});
  ASSERT_TRUE(mover->grounded());
  for (int i = 0; i < 40; ++i) {
    mover->move({0.1f, -0.05f, 0});
    EXPECT_TRUE(mover->grounded()) << "move " << i << " at x = " << at().x;
  }
  EXPECT_NEAR(at().x, 2.0f, 0.01f);
  EXPECT_NEAR(at().y, 1.01f, 0.02f) << "down on the floor";
  mover->move({0, 0.5f, 0});
  mover->move({0.1f, -0.05f, 0});
  EXPECT_FALSE(mover->grounded()) << "a jump is not pulled back down";
}

TEST_F(Mover, KnowsWhenItStandsOnGround) {
  mover->move({0, -0.1f, 0});
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(mover->ground_normal().y, 1.0f, 1e-4f);
  mover->move({0, 2.0f, 0});
  EXPECT_FALSE(mover->grounded()) << "jumped";
  EXPECT_NEAR(at().y, 3.01f, 0.02f);
  for (int i = 0; i < 30; ++i) mover->move({0, -0.2f, 0});
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(at().y, 1.01f, 0.02f) << "landed on the floor";
}

TEST_F(Mover, SteepSlopesAreWallsAndGentleOnesAreWalkedUp) {
  auto ramp = [&](float degrees, float z) {
    eng::Object* r = box("Ramp", {6, 0, z}, {4, 0.2f, 4});
    r->transform().set_local_rotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  };
  ramp(20, 10);
  ramp(60, 20);
  player->transform().set_position({0, 1.01f, 10});
  walk({7, 0, 0}, 70);
  EXPECT_GT(at().y, 1.3f) << "went up the gentle ramp";
  EXPECT_NEAR(at().x, 7.0f, 0.05f);
  EXPECT_TRUE(mover->grounded());
  player->transform().set_position({0, 1.01f, 20});
  walk({7, 0, 0}, 70);
  EXPECT_LT(at().y, 1.25f) << "held back by the steep ramp";
  EXPECT_LT(at().x, 5.9f);
}

TEST_F(Mover, TriggersDoNotBlockButSeeTheMover) {
  auto* log = trigger_zone("Zone", {2, 1.5f, 0}, 1.0f)->add<TriggerLog>();
  walk({4, 0, 0}, 20);
  EXPECT_NEAR(at().x, 4.0f, 1e-3f);
  walk({-4, 0, 0}, 20);
  steps(1);
  EXPECT_TRUE(log->take().empty());
  walk({2, 0, 0}, 10);
  steps(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"enter:Player", "stay:Player"}));
}

// A mover standing still repeats the same move every frame; whatever changes around it in
// between is seen by the next one.
TEST_F(Mover, AStandingMoverSeesEveryChangeAroundIt) {
  struct Case {
    const char* change;
    void (*apply)(eng::Engine& engine, eng::Object& floor);
    bool falls;  // otherwise it is pushed up out of what came into it
  };
  const Case cases[] = {
      {"floor lowered",
       [](eng::Engine&, eng::Object& f) {
         f.transform().set_position({0, -3.5f, 0});
       },
       true},
      {"floor collider off", [](eng::Engine&, eng::Object& f) { f.get<eng::BoxCollider>()->set_enabled(false); }, true},
      {"floor inactive", [](eng::Engine&, eng::Object& f) { f.set_active(false); }, true},
      {"floor made a trigger", [](eng::Engine&, eng::Object& f) { f.get<eng::BoxCollider>()->set_trigger(true); },
       true},
      {"floor shrunk away",
       [](eng::Engine&, eng::Object& f) {
         f.get<eng::BoxCollider>()->set_size({0.1f, 1, 0.1f});
       },
       true},
      {"floor removed",
       [](eng::Engine& e, eng::Object& f) {
         e.remove(&f);
         e.step_frame(kStep);
       },
       true},
      {"crate dropped into it",
       [](eng::Engine& e, eng::Object&) {
         eng::Object* crate = e.create_object("Crate");
         crate->transform().set_position({0, 0.3f, 0});
         crate->add<eng::BoxCollider>()->set_size({2, 1, 2});
       },
       false},
  };
  for (const Case& c : cases) {
    eng::Object* floor = engine.find("Floor");
    ASSERT_NE(floor, nullptr) << c.change;
    // Shrunk, the floor is a post at the origin: stand beside it.
    const float x = std::string_view(c.change) == "floor shrunk away" ? 1.0f : 0.0f;
    player->transform().set_position({x, 1.0f + eng::CharacterMover::kSkin, 0});
    for (int i = 0; i < 5; ++i) mover->move({0, -0.1f, 0});
    const glm::vec3 stood = at();
    EXPECT_TRUE(mover->grounded()) << c.change;
    EXPECT_EQ(mover->move({0, -0.1f, 0}), glm::vec3(0.0f)) << c.change << ": standing, nothing changed";
    EXPECT_EQ(at(), stood) << c.change;

    c.apply(engine, *floor);
    const glm::vec3 moved = mover->move({0, -0.1f, 0});
    if (c.falls) {
      EXPECT_NEAR(moved.y, -0.1f, 1e-4f) << c.change;
      EXPECT_FALSE(mover->grounded()) << c.change;
    } else {
      EXPECT_GT(moved.y, 0.1f) << c.change << ": pushed up out of the crate";
    }

    // A fresh floor for the next case.
    for (eng::Object* o : engine.find_all_named("Floor")) engine.remove(o);
    for (eng::Object* o : engine.find_all_named("Crate")) engine.remove(o);
    engine.step_frame(kStep);
    box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  }
}

TEST_F(Mover, ObjectsOfItsOwnTreeDoNotBlockIt) {
  eng::Object* gun = engine.create_object("Gun", player);
  gun->transform().set_local_position({0.8f, 0, 0});
  gun->add<eng::BoxCollider>()->set_size({0.5f, 0.2f, 0.8f});
  walk({3, 0, 0}, 10);
  EXPECT_NEAR(at().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace ptest
