#include "platform/shooter_kit/nav_world.h"

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace eng {

namespace {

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
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavWorld::remove_agent(NavAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace eng
