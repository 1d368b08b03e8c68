#pragma once
// The navigation of one running scene: the walkable grid made from the scene's static
// colliders, built when an agent first needs it after a scene has loaded (so at the scene's
// first frame), and the list of live navigation agents, which keep apart from each other.
// One per engine, made on first use (NavWorld::of).

#include <vector>

#include "platform/engine/ref.h"
#include "platform/shooter_kit/nav_grid.h"

namespace eng {

class Engine;
class NavAgent;
class Object;

class NavWorld {
 public:
  explicit NavWorld(Engine& engine) : engine_(engine) {}
  static NavWorld& of(Engine& engine);

  // The grid of the scene now loaded: built on first use after a load, from every live solid
  // collider that no rigid body moves and that is not a character (player, NPCs: layers
  // 11 and 13, character movers, objects with a navigation agent).
  const NavGrid& grid();
  // Builds the grid again at its next use (after static geometry has changed).
  void invalidate() { built_ = false; }
  // The solids the grid is made from, as the scene holds them now.
  std::vector<NavSolid> collect_solids() const;
  NavGridSettings settings;

  void add_agent(NavAgent& agent);
  void remove_agent(NavAgent& agent);
  const std::vector<NavAgent*>& agents() const { return agents_; }

 private:
  Engine& engine_;
  NavGrid grid_;
  Ref<Object> anchor_;  // a root of the scene the grid was built for; gone once it unloads
  bool anchored_ = false;
  bool built_ = false;
  std::vector<NavAgent*> agents_;
};

}  // namespace eng
