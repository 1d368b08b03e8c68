#pragma once
// A bare launch for the arena behaviours: an engine with physics and audio, the arena classes
// registered, helpers that build templates, spawn points and the squad spawner, and run frames
// of 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/arena/arena_module.h"
#include "game/arena/spawner.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"

namespace arena_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest();

  // A template named `name` tagged `tag`.
  eng::Object* prefab(const std::string& name, const std::string& tag = "Untagged");
  // `count` empty objects under a parent named `parent_name`, 2 m apart along x, at z.
  std::vector<eng::Ref<eng::Object>> points(const std::string& parent_name, int count, float z);
  // A spawner object as the scene would make it: fields set first, then its create step.
  game::Spawner* spawner(int enemy_points, int team_points = 0, int minimum = 8);
  void frames(int n);
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The live copies named `name`.
  std::vector<eng::Object*> named(const std::string& name) const;

  eng::Engine engine{42};
  eng::Object* enemy = nullptr;
  eng::Object* enemy_girl = nullptr;
  eng::Object* team_mate = nullptr;
};

}  // namespace arena_test
