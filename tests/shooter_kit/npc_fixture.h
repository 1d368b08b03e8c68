#pragma once
// Small fights for the shooter kit's NPC tests: an engine with physics and animation, flat
// ground, walls, NPCs put together the way the character templates are, and a plain target
// that counts the blows it takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/shooter_kit/damage.h"

namespace npc_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A body that takes blows and remembers them (the player's side when tagged "Player").
class Dummy : public eng::DamageReceiver {
  ENG_CLASS(Dummy, eng::DamageReceiver)

 public:
  void take_damage(const eng::DamageEvent& blow) override {
    if (blow.amount > 0.0f) blows.push_back(blow);
  }
  float total() const {
    float t = 0.0f;
    for (const auto& b : blows) t += b.amount;
    return t;
  }
  std::vector<eng::DamageEvent> blows;
};

class KitTest : public ::testing::Test {
 protected:
  KitTest();

  eng::Object* ground(float size = 40.0f);
  eng::Object* wall(const std::string& name, glm::vec3 centre, glm::vec3 size);
  // An NPC on `side` at `feet`: body capsule, damage, AI, marker, agent and animator.
  eng::Object* npc(const std::string& name, glm::vec3 feet, int side = 1);
  // A target standing at `feet` (a capsule 1.8 tall on the player's layer, tagged "Player").
  eng::Object* target(const std::string& name, glm::vec3 feet);
  void frames(int count);
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  eng::Engine engine{7};
};

}  // namespace npc_test
