/*
 * Sets up the engine and physics world that the tests share as a base, and builds the objects they
 * query. The shape helpers create an object, place it, set its layer where one is given, and then
 * add and size a collider. They add no body, so the results stay static until a test adds one.
 * Time moves only when a test calls steps or steps the engine itself.
 */
#include "physics_fixture.h"

namespace ptest {

ENG_DESCRIBE(TriggerLog, b) {}

// Counts matching lines, not occurrences, among those logged since the last clear.
int warnings_containing(std::string_view text) {
  int n = 0;
  for (const eng::LogLine& line : eng::log().lines())
    if (line.level == eng::LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
  return n;
}

// Registration comes before the install, and the world is looked up only once installed. The
// pointer is borrowed from the engine.
PhysicsTest::PhysicsTest() {
  eng::log().set_echo(false);
  eng::log().clear();
  eng::register_physics_module();
  eng::install_physics(engine);
  world = engine.service<eng::PhysicsWorld>();
}

eng::Object* PhysicsTest::box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
  eng::Object* o = engine.create_object(name);
  o->transform().set_position(position);
  o->set_layer(layer);
  o->add<eng::BoxCollider>()->set_size(size);
  return o;
}

eng::Object* PhysicsTest::sphere(const std::string& name, glm::vec3 position, float radius, int layer) {
  eng::Object* o = engine.create_object(name);
  o->transform().set_position(position);
  o->set_layer(layer);
  o->add<eng::SphereCollider>()->set_radius(radius);
  return o;
}

eng::Object* PhysicsTest::capsule(const std::string& name, glm::vec3 position, float radius, float height) {
  eng::Object* o = engine.create_object(name);
  o->transform().set_position(position);
  auto* c = o->add<eng::CapsuleCollider>();
  c->set_radius(radius);
  c->set_height(height);
  return o;
}

eng::Object* PhysicsTest::trigger_zone(const std::string& name, glm::vec3 position, float radius) {
  eng::Object* o = sphere(name, position, radius);
  o->get<eng::SphereCollider>()->set_trigger(true);
  return o;
}

void PhysicsTest::steps(int count) {
  for (int i = 0; i < count; ++i) engine.step_frame(kStep);
}

}  // namespace ptest
