// Name and tag lookups: active objects only, first in scene order, kept in step with renames.
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {

// Checks object lookups and transform arithmetic on small scenes built by hand. Lookups by name
// and tag have to follow activation, renaming, retagging and removal, and a single-result find
// gives the earliest made of the active matches. find_all_named differs in that it also returns
// objects hidden by an inactive parent. The transform tests set local values on a parent and child
// and read world values back, or check that a refused value leaves the old one in place.
TEST(Lookup, FindSeesActiveObjectsOnlyAndTheFirstInSceneOrder) {
  eng::Engine engine;
  eng::Object* first = engine.create_object("Enemy");
  eng::Object* second = engine.create_object("Enemy");
  eng::Object* panel = engine.create_object("Panel");
  eng::Object* hidden_child = engine.create_object("Child", panel);
  EXPECT_EQ(engine.find("Enemy"), first);
  first->set_active(false);
  EXPECT_EQ(engine.find("Enemy"), second);
  panel->set_active(false);
  EXPECT_EQ(engine.find("Child"), nullptr) << "an inactive parent hides its children";
  EXPECT_EQ(engine.find_all_named("Child"), std::vector<eng::Object*>{hidden_child});
  EXPECT_EQ(engine.find("Nobody"), nullptr);
}

TEST(Lookup, TagsCountActiveObjectsAndFollowRetagging) {
  eng::Engine engine;
  std::vector<eng::Object*> enemies;
  for (int i = 0; i < 5; ++i) {
    enemies.push_back(engine.create_object(std::string("e").append(std::to_string(i))));
    enemies.back()->set_tag("Flash");
  }
  EXPECT_EQ(engine.count_tagged("Flash"), 5);
  enemies[1]->set_active(false);
  enemies[3]->set_tag("Dead");
  // Five, less the inactive e1 and the retagged e3.
  EXPECT_EQ(engine.count_tagged("Flash"), 3);
  EXPECT_EQ(engine.find_all_tagged("Flash"), (std::vector<eng::Object*>{enemies[0], enemies[2], enemies[4]}));
  EXPECT_EQ(engine.find_tagged("Dead"), enemies[3]);
  engine.remove(enemies[0]);
  // Removal waits for the end of a frame, so e0 would still be found without this step. With e1
  // inactive, e2 is then the first match.
  engine.step_frame(1.0f / 60);
  EXPECT_EQ(engine.find_tagged("Flash"), enemies[2]);
}

TEST(Lookup, RenameMovesTheObjectInTheIndexButKeepsSceneOrder) {
  eng::Engine engine;
  eng::Object* a = engine.create_object("A");
  eng::Object* b = engine.create_object("B");
  // b takes the shared name before a does, so an index that kept the order of renaming would
  // wrongly answer b.
  b->set_name("Same");
  a->set_name("Same");
  EXPECT_EQ(engine.find("Same"), a) << "a was made first";
  EXPECT_EQ(engine.find("A"), nullptr);
}

TEST(Lookup, PathsAndReparenting) {
  eng::Engine engine;
  eng::Object* canvas = engine.create_object("Canvas");
  eng::Object* panel = engine.create_object("Panel", canvas);
  eng::Object* button = engine.create_object("Play", panel);
  EXPECT_EQ(button->path(), "Canvas/Panel/Play");
  EXPECT_EQ(canvas->descendant("Panel/Play"), button);
  EXPECT_EQ(canvas->descendant("Panel/Nope"), nullptr);
  panel->transform().set_local_position({10, 0, 0});
  button->transform().set_local_position({1, 2, 3});
  // Leaving the parent keeps the world position: the panel's x of 10 plus the button's local 1
  // gives the 11 expected below.
  button->set_parent(nullptr);
  EXPECT_EQ(button->path(), "Play");
  EXPECT_NEAR(button->transform().position().x, 11.0f, 1e-5);
  panel->set_parent(button);
  // The panel now hangs under the button, so accepting this would make each the other's ancestor.
  button->set_parent(panel);  // would be a cycle: refused
  EXPECT_EQ(button->parent(), nullptr);
}

TEST(Transform, WorldPlacementThroughParents) {
  eng::Engine engine;
  eng::Object* parent = engine.create_object("p");
  eng::Object* child = engine.create_object("c", parent);
  parent->transform().set_local_position({0, 0, 5});
  parent->transform().set_local_euler_degrees({0, 90, 0});
  parent->transform().set_local_scale({2, 2, 2});
  child->transform().set_local_position({0, 0, 1});
  const glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-4);  // +z turned 90 degrees about y is +x, scaled by 2
  EXPECT_NEAR(p.z, 5.0f, 1e-4);
  // A world position is worked back through the parent: (0,0,0) less (0,0,5) is (0,0,-5), which
  // turned back 90 degrees is (5,0,0) and halved gives a local (2.5,0,0).
  child->transform().set_position({0, 0, 0});
  EXPECT_NEAR(glm::length(child->transform().position()), 0.0f, 1e-4);
  child->transform().look_at({0, 0, 10});
  // Measured in world space: the target lies along +z although the parent is turned to +x.
  EXPECT_NEAR(child->transform().forward().z, 1.0f, 1e-4);
}

TEST(Transform, EverySetterRefusesValuesThatAreNotFinite) {
  eng::Engine engine;
  eng::Object* parent = engine.create_object("p");
  eng::Object* child = engine.create_object("c", parent);
  child->transform().set_local_position({1, 2, 3});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  eng::Transform& t = child->transform();
  t.set_local_position({inf, 0, 0});
  t.set_position({0, nan, 0});
  t.set_local_rotation(glm::quat(nan, 0, 0, 0));
  t.set_rotation(glm::quat(0, 0, 0, 0));  // no rotation at all: normalising it gives NaN
  t.set_local_euler_degrees({nan, 0, 0});
  t.set_local_scale({1, inf, 1});
  t.translate({-inf, 0, 0});
  parent->transform().set_local_scale({0, 0, 0});  // a child's world placement cannot be undone
  t.set_position({5, 5, 5});
  // Compared exactly, since a refused call must not touch the value. The start (1,2,3) is not the
  // default, so a reset to zero would show as well.
  EXPECT_EQ(t.local_position(), glm::vec3(1, 2, 3));
  // glm's constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(t.local_rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(t.local_scale(), glm::vec3(1, 1, 1));
}

}  // namespace
