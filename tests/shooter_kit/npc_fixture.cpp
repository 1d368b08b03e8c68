/*
 * Sets up the small worlds the NPC tests run in. The constructor registers the component classes
 * first and then installs physics and animation into this test's engine, so the helpers can add
 * components freely. Each helper creates objects in that engine and returns a plain pointer to it.
 * Time passes when a test calls `frames`, so a scene can be arranged in full before anything runs.
 */
#include "npc_fixture.h"

#include "platform/animation/animation_module.h"
#include "platform/animation/state_animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/shooter_kit_module.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace npc_test {

ENG_DESCRIBE(Dummy, b) {}

KitTest::KitTest() {
  eng::log().set_echo(false);
  eng::log().clear();
  eng::register_physics_module();
  eng::register_animation_module();
  eng::register_shooter_kit_module();
  eng::register_class<Dummy>();
  eng::install_physics(engine);
  eng::install_animation(engine);
}

// The box is 1 thick and centred at -0.5, which puts its top at y = 0, the height of feet placed
// at {x, 0, z}.
eng::Object* KitTest::ground(float size) { return wall("Ground", {0, -0.5f, 0}, {size, 1, size}); }

eng::Object* KitTest::wall(const std::string& name, glm::vec3 centre, glm::vec3 size) {
  eng::Object* o = engine.create_object(name);
  o->transform().set_position(centre);
  o->add<eng::BoxCollider>()->set_size(size);
  return o;
}

eng::Object* KitTest::npc(const std::string& name, glm::vec3 feet, int side) {
  eng::Object* o = engine.create_object(name);
  o->set_layer(eng::kNpcLayer);
  o->transform().set_position(feet);
  auto* body = o->add<eng::CapsuleCollider>();
  body->set_radius(0.35f);
  body->set_height(1.5f);
  // Half of the height of 1.5, so the capsule's bottom rests at the object's origin, the feet.
  body->set_center({0, 0.75f, 0});
  o->add<eng::NpcDamage>();
  auto* animator = o->add<eng::StateAnimator>();
  // Starts with `Idle` alone true; tests read these same names back to see what the brain chose.
  animator->set_parameters({{"Idle", true}, {"Walk", false}, {"Run", false}, {"Attacking", false}});
  o->add<eng::NavAgent>();
  o->add<eng::NpcAttack>();
  o->add<eng::NpcBrain>()->side = side;
  return o;
}

eng::Object* KitTest::target(const std::string& name, glm::vec3 feet) {
  eng::Object* o = engine.create_object(name);
  o->set_layer(eng::kPlayerLayer);
  o->set_tag("Player");
  o->transform().set_position(feet);
  auto* body = o->add<eng::CapsuleCollider>();
  body->set_radius(0.35f);
  body->set_height(1.8f);
  body->set_center({0, 0.9f, 0});
  o->add<Dummy>();
  return o;
}

void KitTest::frames(int count) {
  // A count of zero or less steps nothing.
  for (int i = 0; i < count; ++i) engine.step_frame(kFrame);
}

}  // namespace npc_test
