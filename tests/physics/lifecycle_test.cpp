// Physics across the engine's lifecycle: a bare engine without a world, a world installed
// late, removal and scene unloads, re-parenting under a body, and templates and their copies.
#include "physics_fixture.h"

namespace ptest {
namespace {

// Without the fixture there is no install_physics call here, so colliders, bodies and movers run
// with no world to register in. The log is cleared first, so the warning count at the end covers
// only what this test did.
TEST(PhysicsLifecycle, ComponentsWorkQuietlyInAnEngineWithoutPhysics) {
  eng::log().set_echo(false);
  eng::log().clear();
  eng::register_physics_module();
  eng::Engine bare(0, false);
  eng::Object* o = bare.create_object("Crate");
  auto* c = o->add<eng::BoxCollider>();
  c->set_size({2, 2, 2});
  c->set_trigger(true);
  auto* body = o->add<eng::RigidBody>();
  body->set_mass(3.0f);
  body->set_velocity({1, 0, 0});
  // An impulse changes velocity by impulse over mass: 3 / 3 adds 1 to the 1 already set, which
  // gives the 2 expected below. The mass has to be set before this call for the sum to hold.
  body->add_impulse({3, 0, 0});
  EXPECT_EQ(body->velocity(), glm::vec3(2, 0, 0)) << "velocity is kept without a world";
  eng::Object* p = bare.create_object("Player");
  auto* mover = p->add<eng::CharacterMover>();
  // With no world there is nothing to collide with, so the whole motion is returned and applied
  // from the origin.
  EXPECT_EQ(mover->move({1, 2, 3}), glm::vec3(1, 2, 3));
  EXPECT_EQ(p->transform().position(), glm::vec3(1, 2, 3));
  bare.step_frame(kStep);
  // The frame after the removal lets the object go while it still carries its collider and body,
  // so their teardown is also run without a world.
  bare.remove(o);
  bare.step_frame(kStep);
  EXPECT_EQ(warnings_containing(""), 0);
}

// The collider and body exist before the world does, so the install has to find them by going
// through the objects already in the engine. The crate sits under a parent, which means a look at
// the root objects alone would miss it.
TEST(PhysicsLifecycle, AWorldInstalledLateTakesInExistingColliders) {
  eng::log().set_echo(false);
  eng::register_physics_module();
  eng::Engine engine;
  eng::Object* parent = engine.create_object("Shelf");
  eng::Object* o = engine.create_object("Crate", parent);
  o->transform().set_position({5, 0, 0});
  o->add<eng::BoxCollider>();
  o->add<eng::RigidBody>()->set_use_gravity(false);
  eng::install_physics(engine);
  eng::install_physics(engine);  // a second install keeps the first world
  auto* world = engine.service<eng::PhysicsWorld>();
  // Exactly one of each: a second install that registered the components again, or replaced the
  // world with an empty one, would fail here.
  EXPECT_EQ(world->collider_count(), 1u);
  EXPECT_EQ(world->body_count(), 1u);
  auto hit = world->raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, o);
}

class Lifecycle : public PhysicsTest {};

// Builds scene "A" (a zone and a crate inside it) or "B" (a lone box).
class TwoScenes : public eng::SceneSource {
 public:
  bool has_scene(std::string_view name) const override { return name == "A" || name == "B"; }
  // Each log gets the journal pointer as it is added, so events from the first step on are
  // recorded. Names other than "A" fall through to the lone box; has_scene is what limits them to
  // "B".
  bool build_scene(eng::Engine& engine, std::string_view name, std::string&) override {
    if (name == "A") {
      eng::Object* zone = engine.create_object("Zone");
      auto* s = zone->add<eng::SphereCollider>();
      s->set_radius(2.0f);
      s->set_trigger(true);
      zone->add<TriggerLog>()->journal = journal;
      eng::Object* crate = engine.create_object("Crate");
      // Zone and crate are both left at the origin, so they overlap from the first step, and both
      // also overlap the kept box there.
      crate->add<eng::BoxCollider>();
      crate->add<eng::RigidBody>();
      crate->add<TriggerLog>()->journal = journal;
    } else {
      eng::Object* lone = engine.create_object("Lone");
      lone->transform().set_position({0, 0, 10});
      lone->add<eng::BoxCollider>();
    }
    return true;
  }
  // Borrowed, not owned. It is set before a load, because build_scene copies the pointer into the
  // logs it creates.
  std::vector<std::string>* journal = nullptr;
};

TEST_F(Lifecycle, SceneUnloadTakesEveryColliderAndBodyAwayQuietly) {
  std::vector<std::string> journal;
  TwoScenes scenes;
  scenes.journal = &journal;
  engine.set_scene_source(&scenes);
  eng::Object* kept = box("Kept", {0, 0, 0});
  kept->add<TriggerLog>()->journal = &journal;
  // Marked before the first load, so that the box lives through both scene changes and can report
  // what it hears.
  engine.keep_across_loads(kept);
  ASSERT_TRUE(engine.load_scene_now("A"));
  steps(3);
  // Three colliders are Kept, Zone and Crate; the one body is the crate's.
  EXPECT_EQ(world->collider_count(), 3u);
  EXPECT_EQ(world->body_count(), 1u);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Zone stay:Crate"), journal.end());
  journal.clear();

  // Unlike load_scene_now above, the switch is left to the frames that follow. The exact journal
  // match below also means the old scene goes before another fixed step can add a stay.
  engine.load_scene("B");
  steps(2);
  EXPECT_EQ(world->collider_count(), 2u);
  EXPECT_EQ(world->body_count(), 0u);
  // Zone and Crate leave together and send each other nothing. Kept and Crate are both solid, so
  // they had no trigger pair to end.
  EXPECT_EQ(journal, (std::vector<std::string>{"Kept exit:Zone"})) << "the kept box saw the zone go";
  EXPECT_EQ(world->raycast({-5, 0, 0}, {1, 0, 0})->object->name(), "Kept");
}

TEST_F(Lifecycle, AColliderReparentedUnderABodyRidesOnIt) {
  eng::Object* cart = sphere("Cart", {0, 10, 0}, 0.5f);
  cart->add<eng::RigidBody>();
  eng::Object* cargo = box("Cargo", {0, 12, 0}, {0.5f, 0.5f, 0.5f});
  steps(1);
  EXPECT_EQ(cargo->get<eng::BoxCollider>()->attached_body(), nullptr);
  // The attachment changes at once, with no step in between. The cargo keeps its world position,
  // which the later check against 12 minus the fall relies on.
  cargo->set_parent(cart);
  EXPECT_EQ(cargo->get<eng::BoxCollider>()->attached_body(), cart->get<eng::RigidBody>());
  // Read after the first step, as the cart has already begun to fall. The cargo was static until
  // now and is still at 12, so only the fall from here on is shared.
  const float cart_y = cart->transform().position().y;
  steps(25);
  const float fall = cart_y - cart->transform().position().y;
  EXPECT_GT(fall, 0.5f);
  EXPECT_NEAR(cargo->transform().position().y, 12.0f - fall, 1e-3f) << "the child follows its body";
  auto hit = world->raycast({-5, cargo->transform().position().y, 0}, {1, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, cargo);
  EXPECT_EQ(hit->body, cart->get<eng::RigidBody>());

  // Off the cart, the cargo has no body above it, so ten more steps must leave its height
  // unchanged.
  cargo->set_parent(nullptr);
  const float cargo_y = cargo->transform().position().y;
  steps(10);
  EXPECT_FLOAT_EQ(cargo->transform().position().y, cargo_y) << "static again once taken off";
}

TEST_F(Lifecycle, TemplatesStayOutOfTheWorldAndTheirCopiesJoinIt) {
  eng::Object* blueprint = engine.create_template("Barrel");
  blueprint->add<eng::CapsuleCollider>();
  blueprint->add<eng::RigidBody>()->set_mass(5.0f);
  // The template has both components, yet neither is counted and a ray through the origin finds
  // nothing.
  EXPECT_EQ(world->collider_count(), 0u);
  EXPECT_EQ(world->body_count(), 0u);
  EXPECT_FALSE(world->raycast({-5, 0, 0}, {1, 0, 0}).has_value());

  // The copy registers as it is made, without a step, and carries over the mass set on the
  // template.
  eng::Object* copy = engine.copy(*blueprint, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world->collider_count(), 1u);
  EXPECT_EQ(world->body_count(), 1u);
  EXPECT_FLOAT_EQ(copy->get<eng::RigidBody>()->mass(), 5.0f);
  auto hit = world->raycast({-5, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, copy);
}

}  // namespace
}  // namespace ptest
