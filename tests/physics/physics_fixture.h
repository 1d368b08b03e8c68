#pragma once
// Small scenes for the physics tests: an engine with a physics world, helpers that place
// boxes, spheres and capsules, and a behaviour that writes down the trigger notifications its
// object receives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace ptest {

inline constexpr float kStep = 0.02f;  // one fixed step per frame

// Records "enter:Name", "stay:Name" and "exit:Name", Name being the other collider's object;
// also into `journal`, when set, as "Owner enter:Name" (the journal outlives the log).
class TriggerLog : public eng::Behaviour {
  ENG_CLASS(TriggerLog, eng::Behaviour)

 public:
  void on_trigger_enter(eng::Collider& other) override { note("enter:" + other.object().name()); }
  void on_trigger_stay(eng::Collider& other) override { note("stay:" + other.object().name()); }
  void on_trigger_exit(eng::Collider& other) override { note("exit:" + other.object().name()); }
  void note(std::string event) {
    if (journal) journal->push_back(object().name() + " " + event);
    events.push_back(std::move(event));
  }

  // The events since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> out = std::move(events);
    events.clear();
    return out;
  }
  std::vector<std::string> events;
  std::vector<std::string>* journal = nullptr;
};

int warnings_containing(std::string_view text);

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest();

  eng::Object* box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), int layer = 0);
  eng::Object* sphere(const std::string& name, glm::vec3 position, float radius, int layer = 0);
  eng::Object* capsule(const std::string& name, glm::vec3 position, float radius, float height);
  eng::Object* trigger_zone(const std::string& name, glm::vec3 position, float radius);
  // Runs `count` frames of one fixed step each.
  void steps(int count);

  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
};

}  // namespace ptest
