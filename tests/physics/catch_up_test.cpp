// What queries and movers see right after game code changes the scene, with no frame or step
// in between: every kind of change to an object, its ancestors or its collider is seen by the
// very next query, and again after a frame; changed objects removed in the frame they changed
// leave the others to be caught up with.
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace ptest {
namespace {

// Root → Mid → Leaf, all at the origin but the leaf, a unit box 5 along x on layer 0; Other
// is an empty object 10 along z. The probe ray runs from the origin along +x on layer 0.
struct Chain {
  eng::Object* root;
  eng::Object* mid;
  eng::Object* leaf;
  eng::Object* other;
  eng::BoxCollider* box;
};

class CatchUp : public PhysicsTest {
 protected:
  Chain chain() {
    Chain c;
    c.root = engine.create_object("Root");
    c.mid = engine.create_object("Mid", c.root);
    c.leaf = engine.create_object("Leaf", c.mid);
    c.leaf->transform().set_local_position({5, 0, 0});
    c.box = c.leaf->add<eng::BoxCollider>();
    c.other = engine.create_object("Other");
    c.other->transform().set_position({0, 0, 10});
    return c;
  }
  // Distance to the first hit of the probe ray, or −1 for none.
  float probe() {
    auto hit = world->raycast({0, 0, 0}, {1, 0, 0}, 50.0f, eng::layer_bit(0));
    return hit ? hit->distance : -1.0f;
  }
};

TEST_F(CatchUp, TheNextQuerySeesEveryKindOfChange) {
  struct Case {
    const char* change;
    void (*apply)(Chain&);
    float distance;  // −1: the ray misses
  };
  const Case cases[] = {
      {"nothing", [](Chain&) {}, 4.5f},
      {"the leaf moved",
       [](Chain& c) {
         c.leaf->transform().set_local_position({8, 0, 0});
       },
       7.5f},
      {"the root moved",
       [](Chain& c) {
         c.root->transform().set_position({2, 0, 0});
       },
       6.5f},
      {"the middle moved, then the root",
       [](Chain& c) {
         c.mid->transform().set_local_position({2, 0, 0});
         c.root->transform().set_local_position({1, 0, 0});
       },
       7.5f},
      {"the root moved, then the leaf",
       [](Chain& c) {
         c.root->transform().set_local_position({1, 0, 0});
         c.leaf->transform().set_local_position({6, 0, 0});
       },
       6.5f},
      {"the root turned a quarter about y",
       [](Chain& c) {
         c.root->transform().set_local_euler_degrees({0, 90, 0});
       },
       -1.0f},
      {"the middle scaled twice along x",
       [](Chain& c) {
         c.mid->transform().set_local_scale({2, 1, 1});
       },
       9.0f},
      {"the leaf translated up and out of the ray",
       [](Chain& c) {
         c.leaf->transform().translate({0, 3, 0});
       },
       -1.0f},
      {"the middle re-parented under Other, keeping its place", [](Chain& c) { c.mid->set_parent(c.other, true); },
       4.5f},
      {"the middle re-parented under Other, keeping its local placement",
       [](Chain& c) { c.mid->set_parent(c.other, false); }, -1.0f},
      {"the middle re-parented under Other, which then moved",
       [](Chain& c) {
         c.mid->set_parent(c.other, true);
         c.other->transform().set_position({0, 0, 20});
       },
       -1.0f},
      {"the root switched off", [](Chain& c) { c.root->set_active(false); }, -1.0f},
      {"the root switched off and on again",
       [](Chain& c) {
         c.root->set_active(false);
         c.root->set_active(true);
       },
       4.5f},
      {"the collider disabled", [](Chain& c) { c.box->set_enabled(false); }, -1.0f},
      {"the collider made a trigger", [](Chain& c) { c.box->set_trigger(true); }, -1.0f},
      {"the collider resized to 3 wide",
       [](Chain& c) {
         c.box->set_size({3, 1, 1});
       },
       3.5f},
      {"the collider's centre offset",
       [](Chain& c) {
         c.box->set_center({-2, 0, 0});
       },
       2.5f},
      {"the leaf moved to layer 3", [](Chain& c) { c.leaf->set_layer(3); }, -1.0f},
      {"a nearer collider added on the middle",
       [](Chain& c) {
         c.mid->add<eng::SphereCollider>()->set_center({2, 0, 0});
       },
       1.5f},
  };
  for (const Case& k : cases) {
    Chain c = chain();
    ASSERT_NEAR(probe(), 4.5f, 1e-3f) << k.change << ": before";
    k.apply(c);
    EXPECT_NEAR(probe(), k.distance, 1e-3f) << k.change << ": at once";
    steps(1);
    EXPECT_NEAR(probe(), k.distance, 1e-3f) << k.change << ": after a frame";
    engine.remove(c.root);
    engine.remove(c.other);
    steps(1);
  }
}

// Moves its boxes in its frame step and removes the second and the fourth.
class Shuffler : public eng::Behaviour {
  ENG_CLASS(Shuffler, eng::Behaviour)

 public:
  void on_frame() override {
    if (done) return;
    done = true;
    for (eng::Object* o : boxes) o->transform().translate({0, 0, 10});
    engine().remove(boxes[1]);
    engine().remove(boxes[3]);
  }
  std::vector<eng::Object*> boxes;
  bool done = false;
};

ENG_DESCRIBE(Shuffler, b) {}

TEST_F(CatchUp, ObjectsRemovedInTheFrameTheyMovedLeaveTheOthersToBeCaughtUpWith) {
  eng::register_class<Shuffler>();
  auto* shuffler = engine.create_object("Shuffler")->add<Shuffler>();
  shuffler->boxes = {box("A", {-5, 0, 0}), box("B", {0, 0, 0}), box("C", {5, 0, 0}), box("D", {10, 0, 0})};
  steps(1);  // the moves and the removals; B and D are freed at the end of the frame
  ASSERT_TRUE(shuffler->done);
  EXPECT_EQ(engine.find("B"), nullptr);
  EXPECT_EQ(engine.find("D"), nullptr);
  auto along_x = [&](float z) {
    std::vector<std::string> names;
    for (const eng::RayHit& hit : world->raycast_all({-20, 0, z}, {1, 0, 0}, 40.0f))
      names.push_back(hit.object->name());
    return names;
  };
  EXPECT_EQ(along_x(10), (std::vector<std::string>{"A", "C"})) << "both survivors where they were moved to";
  EXPECT_TRUE(along_x(0).empty()) << "nothing left behind";
}

TEST_F(CatchUp, TriggersSeeABodyWhereTheStepLeftIt) {
  eng::Object* zone = trigger_zone("Zone", {0, 0, 0}, 1.0f);
  auto* log = zone->add<TriggerLog>();
  eng::Object* ball = sphere("Ball", {0, 4, 0}, 0.25f);
  ball->add<eng::RigidBody>();
  bool overlapped = false;
  for (int i = 0; i < 60 && !overlapped; ++i) {
    steps(1);
    // Inside after this step (touching: centres 1.25 apart): the enter came with this step.
    overlapped = ball->transform().position().y < 1.25f - 0.005f;
    const bool entered = !log->events.empty();
    if (overlapped) {
      EXPECT_TRUE(entered) << "step " << i << ": y = " << ball->transform().position().y;
    }
    if (ball->transform().position().y > 1.25f + 0.005f) {
      EXPECT_FALSE(entered) << "step " << i;
    }
  }
  EXPECT_TRUE(overlapped) << "the ball fell into the zone";
}

TEST_F(CatchUp, AColliderPutUnderABodyBecomesPartOfItsShape) {
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  eng::Object* cart = sphere("Cart", {0, 5, 0}, 0.5f);
  cart->add<eng::RigidBody>();
  eng::Object* leg = box("Leg", {10, 1, 0}, {0.2f, 2, 0.2f});
  steps(2);
  leg->set_parent(cart, false);
  leg->transform().set_local_position({0, -1.5f, 0});  // reaching 2.5 below the cart's centre
  steps(100);
  EXPECT_NEAR(cart->transform().position().y, 2.5f, 0.05f) << "the cart stands on its leg";
}

TEST_F(CatchUp, AColliderTakenOffItsBodyIsStaticGeometryAtOnce) {
  eng::Object* cart = sphere("Cart", {0, 10, 0}, 0.5f);
  cart->add<eng::RigidBody>()->set_use_gravity(false);
  eng::Object* shelf = box("Shelf", {5, 10, 0}, {2, 0.2f, 2});
  shelf->set_parent(cart);
  eng::Object* ball = sphere("Ball", {5, 11, 0}, 0.25f);
  auto* ball_body = ball->add<eng::RigidBody>();
  ball_body->set_use_gravity(false);
  steps(2);
  ASSERT_EQ(shelf->get<eng::BoxCollider>()->attached_body(), cart->get<eng::RigidBody>());
  shelf->set_parent(nullptr);
  ball_body->set_use_gravity(true);
  steps(60);
  EXPECT_NEAR(ball->transform().position().y, 10.1f + 0.25f, 0.05f) << "the ball rests on the shelf";
}

TEST_F(CatchUp, AMoverSeesAWallPutInItsWayThatSameFrame) {
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  eng::Object* wall = box("Wall", {0, 1, 30}, {1, 4, 40});
  eng::Object* player = engine.create_object("Player");
  player->transform().set_position({0, 1.0f + eng::CharacterMover::kSkin, 0});
  auto* mover = player->add<eng::CharacterMover>();
  steps(1);
  wall->transform().set_position({2.5f, 1, 0});  // the wall's near face now at x = 2
  mover->move({4, -0.05f, 0});
  EXPECT_NEAR(player->transform().position().x, 2.0f - 0.5f - eng::CharacterMover::kSkin, 0.01f);
}

TEST_F(CatchUp, CollidersOnAndBelowAFallingBodyAreFoundWhereTheStepLeftThem) {
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  eng::Object* crate = box("Crate", {0, 10, 0});
  crate->add<eng::RigidBody>();
  eng::Object* handle = engine.create_object("Handle", crate);
  handle->transform().set_local_position({0, 1, 0});
  handle->add<eng::SphereCollider>()->set_radius(0.25f);
  eng::Object* tag = engine.create_object("Tag", handle);
  tag->transform().set_local_position({0, 1, 0});
  tag->add<eng::SphereCollider>()->set_radius(0.1f);
  tag->get<eng::SphereCollider>()->set_trigger(true);
  steps(30);
  const float y = crate->transform().position().y;
  ASSERT_LT(y, 9.0f) << "it fell";
  for (auto [object, offset] : {std::pair{crate, 0.0f}, std::pair{handle, 1.0f}, std::pair{tag, 2.0f}}) {
    auto hit = world->raycast({-5, y + offset, 0}, {1, 0, 0}, 10.0f, eng::kAllLayers, eng::TriggerQuery::Include);
    ASSERT_TRUE(hit.has_value()) << object->name();
    EXPECT_EQ(hit->object, object);
    EXPECT_FALSE(world->raycast({-5, 10 + offset, 0}, {1, 0, 0}, 10.0f, eng::kAllLayers, eng::TriggerQuery::Include))
        << object->name() << ": nothing left up high";
  }
}

TEST_F(CatchUp, AColliderMovedOnItsBodyReshapesTheBody) {
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  eng::Object* cart = engine.create_object("Cart");
  cart->transform().set_position({0, 0.5f, 0});
  cart->add<eng::RigidBody>();
  eng::Object* foot = box("Foot", {0, 0.5f, 0});
  foot->set_parent(cart);
  steps(10);
  ASSERT_NEAR(cart->transform().position().y, 0.5f, 0.02f) << "standing on its foot";
  // The foot raised by one on the cart: the cart sinks until the foot meets the floor again.
  foot->transform().set_local_position({0, 1, 0});
  steps(60);
  EXPECT_NEAR(cart->transform().position().y, -0.5f, 0.05f);
  EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace ptest
