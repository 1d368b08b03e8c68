/*
 * set_destination() fills path_, and on_frame() uses it up: it spends the frame's walking distance
 * along the waypoints, adds the push away from neighbours, moves the object once and reports to
 * NavWorld. The distance really covered then gives the current speed and tells whether the agent
 * is stuck. Being enabled registers the agent with NavWorld, where separation() finds its
 * neighbours. Path lengths and speeds are measured on the ground plane, ignoring height.
 */
#include "platform/shooter_kit/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/shooter_kit/nav_world.h"

namespace eng {

ENG_DESCRIBE(NavAgent, b) {
  b.field(ENG_NAME(speed))
      .field(ENG_NAME(turn_speed))
      .field(ENG_NAME(radius))
      .field(ENG_NAME(stopping_distance))
      .field(ENG_NAME(keep_apart));
  b.method(ENG_NAME(Stop));
  b.check([](const NavAgent& a) -> SetupFault {
    if (!(a.speed > 0.0f)) return {"speed", "must be above 0"};
    if (!(a.radius > 0.0f)) return {"radius", "must be above 0"};
    if (!(a.turn_speed > 0.0f)) return {"turn_speed", "must be above 0"};
    return {};
  });
}

namespace {
// Yaw is 0 along +z and a quarter turn along +x, which matches the rotation about y that
// turn_towards() builds.
float yaw_of(glm::vec3 d) { return std::atan2(d.x, d.z); }
float flat_length(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

void NavAgent::on_enable() { NavWorld::of(engine()).add_agent(*this); }

void NavAgent::on_disable() {
  if (auto* w = engine().service<NavWorld>()) w->remove_agent(*this);
  // The path itself is kept, but with moving_ off an agent enabled again stands until it gets a
  // new destination.
  moving_ = false;
  current_speed_ = 0.0f;
}

bool NavAgent::set_destination(glm::vec3 destination) {
  destination_ = destination;
  next_ = 0;
  // Restarting the timer here also spaces out the replanning in on_frame(): each new attempt needs
  // more than another second without headway.
  stuck_time_ = 0.0f;
  const NavGrid& grid = NavWorld::of(engine()).grid();
  if (grid.empty()) {
    path_ = {destination};  // no grid: walk straight there
  } else if (!grid.find_path(transform().position(), destination, path_)) {
    path_.clear();
    moving_ = false;
    return false;
  }
  moving_ = !path_.empty();
  return moving_;
}

void NavAgent::stop() {
  path_.clear();
  next_ = 0;
  moving_ = false;
}

void NavAgent::face(glm::vec3 point) {
  face_point_ = point;
  facing_ = true;
}

float NavAgent::remaining_distance() const {
  if (next_ >= path_.size()) return 0.0f;
  glm::vec3 at = transform().position();
  float total = 0.0f;
  for (size_t i = next_; i < path_.size(); ++i) {
    total += flat_length(path_[i] - at);
    at = path_[i];
  }
  return total;
}

glm::vec3 NavAgent::separation() const {
  glm::vec3 push(0.0f);
  if (!keep_apart) return push;
  auto* world = engine().service<NavWorld>();
  if (!world) return push;
  const glm::vec3 me = transform().position();
  for (const NavAgent* other : world->agents_near(me, radius)) {
    if (other == this || !other->keep_apart) continue;
    glm::vec3 d = me - other->transform().position();
    d.y = 0.0f;
    const float reach = radius + other->radius;
    const float dist = flat_length(d);
    if (dist >= reach) continue;
    // Coinciding agents part along a direction fixed by their creation order.
    if (dist < 1e-4f)
      d = object().serial() < other->object().serial() ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
    else
      d /= dist;
    // The push equals the overlap: two agents of radius 0.4 standing 0.5 apart have a reach of
    // 0.8, so each is pushed 0.3 away from the other. on_frame() caps the sum.
    push += d * (reach - dist);
  }
  return push;
}

void NavAgent::turn_towards(glm::vec3 direction, float dt) {
  if (flat_length(direction) < 1e-4f) return;
  const float target = yaw_of(direction);
  const float current = yaw_of(transform().forward());
  // Wraps the difference to half a turn either way, so the agent takes the short way round: from
  // 170 to -170 degrees it turns 20, not -340.
  float delta = std::remainder(target - current, 6.2831853f);
  const float step = glm::radians(turn_speed) * dt;
  delta = std::clamp(delta, -step, step);
  // The rotation is rebuilt from yaw alone, which drops any pitch or roll the object had.
  transform().set_rotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
}

void NavAgent::move_by(glm::vec3 delta) {
  if (auto* mover = object().get<CharacterMover>(); mover && mover->live()) {
    mover->move(delta);
    return;
  }
  glm::vec3 p = transform().position() + delta;
  const NavGrid& grid = NavWorld::of(engine()).grid();
  if (!grid.empty()) {
    // Never step off the walkable grid sideways (a push from a neighbour, say).
    if (!grid.walkable_at(p) && grid.walkable_at(transform().position())) {
      // Tries to slide along x, then along z, and otherwise stays put. An agent already off the
      // walkable cells is not held back, so it can return to them.
      glm::vec3 alt_x = transform().position() + glm::vec3(delta.x, 0, 0);
      glm::vec3 alt_z = transform().position() + glm::vec3(0, 0, delta.z);
      if (grid.walkable_at(alt_x))
        p = alt_x;
      else if (grid.walkable_at(alt_z))
        p = alt_z;
      else
        p = transform().position();
    }
    p.y = grid.floor_at(p, p.y);
  }
  transform().set_position(p);
}

void NavAgent::on_frame() {
  const float dt = engine().time().delta();
  // A frame with no elapsed time would divide by zero in the speed below.
  if (!(dt > 0.0f)) return;
  const glm::vec3 start = transform().position();
  glm::vec3 step(0.0f);
  glm::vec3 heading(0.0f);
  if (moving_ && next_ < path_.size()) {
    // Distance left over at a waypoint carries into the next leg: at speed 3 and a 0.1 second
    // frame the budget is 0.3, so a corner 0.2 away leaves 0.1 to walk beyond it.
    float budget = speed * dt;
    glm::vec3 at = start;
    while (budget > 0.0f && next_ < path_.size()) {
      glm::vec3 to = path_[next_] - at;
      to.y = 0.0f;
      const float len = flat_length(to);
      const bool last = next_ + 1 == path_.size();
      const float arrive = last ? stopping_distance : 0.05f;
      if (len <= arrive || len <= budget) {
        if (len > 1e-5f) heading = to / len;
        // Within stopping distance of the final point the agent stays where it is; other waypoints
        // reached are stepped onto exactly.
        at += last && len <= arrive ? glm::vec3(0.0f) : to;
        budget -= len;
        ++next_;
        continue;
      }
      heading = to / len;
      at += heading * budget;
      budget = 0.0f;
    }
    step = at - start;
    if (next_ >= path_.size()) {
      moving_ = false;
      path_.clear();
      next_ = 0;
    }
  }
  glm::vec3 push = separation();
  // Neighbours can push at no more than half the walking speed, with speeds below 1 counted as 1:
  // 1.5 units per second for a speed of 3.
  const float max_push = std::max(speed, 1.0f) * 0.5f * dt;
  if (flat_length(push) > max_push) push *= max_push / flat_length(push);
  move_by(step + push);
  NavWorld::of(engine()).agent_moved(*this);
  const glm::vec3 moved = transform().position() - start;
  current_speed_ = flat_length(moved) / dt;

  // A walker that makes no headway for a second plans its way again.
  if (moving_ && flat_length(step) > 0.0f && flat_length(moved) < 0.2f * flat_length(step)) {
    // Covering under a fifth of the intended step, such as 0.05 of 0.3, counts as no headway. Only
    // consecutive frames add up, since one better frame clears the timer.
    stuck_time_ += dt;
    if (stuck_time_ > 1.0f) static_cast<void>(set_destination(destination_));  // no way: it stands
  } else {
    stuck_time_ = 0.0f;
  }

  // A point to face wins over the walking direction; with neither, the agent keeps its present
  // rotation.
  if (facing_)
    turn_towards(face_point_ - transform().position(), dt);
  else if (flat_length(heading) > 0.0f)
    turn_towards(heading, dt);
}

}  // namespace eng
