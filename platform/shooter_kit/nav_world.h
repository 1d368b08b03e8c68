#pragma once
// The navigation of one running scene: the walkable grid made from the scene's static
// colliders, built when an agent first needs it after a scene has loaded (so at the scene's
// first frame), and the list of live navigation agents, which keep apart from each other.
// One per engine, made on first use (NavWorld::of).

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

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

  // The agents that may be within `reach` of `at` on the ground plane, in the order of
  // agents(): every agent closer than that, and some farther off. Places are taken once a
  // frame and after each agent's own step (agent_moved), so a search costs the agents around
  // `at` and not all of them; anything else that moves an agent within the frame is covered
  // by a margin of kNeighbourSlack. The span lasts until the next search.
  std::span<NavAgent* const> agents_near(glm::vec3 at, float reach);
  // The agent stands somewhere new; later searches this frame find it there.
  void agent_moved(const NavAgent& agent);
  static constexpr float kNeighbourSlack = 0.5f;

 private:
  struct Placed {
    int64_t cell;
    uint32_t slot;  // place in agents_
  };
  void place_agents();
  int64_t cell_of(glm::vec3 p) const;
  void enter_cell(uint32_t slot, int64_t cell);
  void leave_cell(uint32_t slot, int64_t cell);

  Engine& engine_;
  NavGrid grid_;
  Ref<Object> anchor_;  // a root of the scene the grid was built for; gone once it unloads
  bool anchored_ = false;
  bool built_ = false;
  std::vector<NavAgent*> agents_;

  // Where each agent stood when last placed, as cells of kCellSize on the ground plane.
  static constexpr float kCellSize = 2.0f;
  std::unordered_map<const NavAgent*, Placed> placed_;
  std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
  uint64_t placed_frame_ = UINT64_MAX;
  bool placed_valid_ = false;
  float widest_radius_ = 0.0f;
  std::vector<uint32_t> near_slots_;
  std::vector<NavAgent*> near_;
};

}  // namespace eng
