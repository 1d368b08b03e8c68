/*
 * Turns the scene's object tree into boxes for the walkable grid, and files agents into coarse
 * ground cells so that neighbour searches stay short. The grid is rebuilt on request, once
 * invalidated or once the root it was tied to is gone. Agent places are lazy too: a new frame, or
 * an added or removed agent, makes the next agents_near() file every agent again, while
 * agent_moved() only patches places already taken this frame.
 */
#include "platform/shooter_kit/nav_world.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace eng {

namespace {

// An inactive object cuts off its whole subtree, while a character withholds only its own
// colliders: its children are still visited and judged in their turn.
void collect(const Object& o, std::vector<NavSolid>& out) {
  if (!o.active()) return;
  const bool character = o.layer() == kPlayerLayer || o.layer() == kNpcLayer || o.get_in_parents<NavAgent>();
  if (!character) {
    for (const auto& c : o.components()) {
      auto* collider = component_cast<Collider>(c.get());
      if (!collider || !collider->live() || collider->is_trigger() || collider->attached_body()) continue;
      if (component_cast<CharacterMover>(collider)) continue;
      const ColliderGeometry g = collider->world_geometry();
      NavSolid s;
      s.rotation = o.transform().rotation();
      s.center = collider->world_center() + s.rotation * g.bounds_offset();
      s.half_extents = g.bounds_half_extents();
      out.push_back(s);
    }
  }
  for (const Object* child : o.children()) collect(*child, out);
}

}  // namespace

NavWorld& NavWorld::of(Engine& engine) {
  if (auto* w = engine.service<NavWorld>()) return *w;
  return engine.set_service(std::make_shared<NavWorld>(engine));
}

std::vector<NavSolid> NavWorld::collect_solids() const {
  std::vector<NavSolid> solids;
  for (const Object* root : engine_.roots()) collect(*root, solids);
  return solids;
}

const NavGrid& NavWorld::grid() {
  // A grid built without an anchor stays until invalidate(). Roots kept across loads are passed
  // over as anchors because they would outlive the scene and never show that it had gone.
  if (!built_ || (anchored_ && !anchor_)) {
    Object* anchor = nullptr;
    for (Object* root : engine_.roots())
      if (!root->keeps_across_loads()) {
        anchor = root;
        break;
      }
    grid_.build(collect_solids(), settings);
    anchor_.reset(anchor);
    anchored_ = anchor != nullptr;
    built_ = true;
  }
  return grid_;
}

void NavWorld::add_agent(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
    agents_.push_back(&agent);
    placed_valid_ = false;
  }
}

void NavWorld::remove_agent(NavAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  // Erasing moves later agents down a slot, so the stored slots no longer match agents_ and must
  // not be used before the next placing.
  placed_valid_ = false;
}

namespace {

// The column or row of the cell a coordinate falls in. Far-off or broken places share the
// outermost cells: still found, never out of range.
int64_t cell_index(float v, float size) {
  // Floor keeps cells equal in size across zero: with size 2, -0.5 gives -1 and 0.5 gives 0. NaN
  // and infinity go to 0.
  const float c = std::floor(v / size);
  return static_cast<int64_t>(std::isfinite(c) ? std::clamp(c, -1.0e6f, 1.0e6f) : 0.0f);
}

// z stays within a million either way, so columns 4,000,000 apart cannot overlap: (1, -1) gives
// 3,999,999 and (0, 1) gives 1.
int64_t cell_key(int64_t x, int64_t z) { return x * 4'000'000 + z; }

}  // namespace

int64_t NavWorld::cell_of(glm::vec3 p) const {
  return cell_key(cell_index(p.x, kCellSize), cell_index(p.z, kCellSize));
}

void NavWorld::enter_cell(uint32_t slot, int64_t cell) { cells_[cell].push_back(slot); }

void NavWorld::leave_cell(uint32_t slot, int64_t cell) {
  auto it = cells_.find(cell);
  if (it == cells_.end()) return;
  auto& slots = it->second;
  slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
}

void NavWorld::place_agents() {
  for (auto& [cell, slots] : cells_) slots.clear();
  placed_.clear();
  widest_radius_ = 0.0f;
  for (size_t i = 0; i < agents_.size(); ++i) {
    const NavAgent* agent = agents_[i];
    const Placed p{cell_of(agent->transform().position()), static_cast<uint32_t>(i)};
    placed_[agent] = p;
    enter_cell(p.slot, p.cell);
    widest_radius_ = std::max(widest_radius_, agent->radius);
  }
  placed_frame_ = engine_.time().frame_count();
  placed_valid_ = true;
}

void NavWorld::agent_moved(const NavAgent& agent) {
  if (!placed_valid_ || placed_frame_ != engine_.time().frame_count()) return;  // placed afresh at the next search
  auto it = placed_.find(&agent);
  if (it == placed_.end()) return;
  // Within a frame this only grows; a value left too wide just brings in extra agents.
  widest_radius_ = std::max(widest_radius_, agent.radius);
  const int64_t cell = cell_of(agent.transform().position());
  if (cell == it->second.cell) return;
  leave_cell(it->second.slot, it->second.cell);
  it->second.cell = cell;
  enter_cell(it->second.slot, cell);
}

std::span<NavAgent* const> NavWorld::agents_near(glm::vec3 at, float reach) {
  if (!placed_valid_ || placed_frame_ != engine_.time().frame_count()) place_agents();
  near_slots_.clear();
  // Agents are filed by their position alone, so the widest radius is added to the reach. With
  // reach 1, widest radius 0.4 and slack 0.5, r is 1.9; at x = 3 that covers 1.1 to 4.9, columns 0
  // to 2.
  const float r = reach + widest_radius_ + kNeighbourSlack;
  const int64_t x0 = cell_index(at.x - r, kCellSize), x1 = cell_index(at.x + r, kCellSize);
  const int64_t z0 = cell_index(at.z - r, kCellSize), z1 = cell_index(at.z + r, kCellSize);
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t z = z0; z <= z1; ++z)
      if (auto it = cells_.find(cell_key(x, z)); it != cells_.end())
        near_slots_.insert(near_slots_.end(), it->second.begin(), it->second.end());
  // In the order of the list, as a walk over every agent would meet them.
  std::sort(near_slots_.begin(), near_slots_.end());
  near_.clear();
  for (uint32_t slot : near_slots_) near_.push_back(agents_[slot]);
  return near_;
}

}  // namespace eng
