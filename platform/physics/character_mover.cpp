#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet_space.h"
#include "platform/physics/physics_world.h"

namespace eng {

ENG_DESCRIBE(CharacterMover, b) {
  b.property<float>(
      "step_height", [](const CharacterMover& m) { return m.step_height(); },
      [](CharacterMover& m, float v) { m.set_step_height(v); });
  b.property<float>(
      "slope_limit_degrees", [](const CharacterMover& m) { return m.slope_limit_degrees(); },
      [](CharacterMover& m, float v) { m.set_slope_limit_degrees(v); });
}

void CharacterMover::set_step_height(float world_units) {
  if (!(world_units >= 0.0f) || !std::isfinite(world_units)) {
    log_warning("physics: CharacterMover on \"" + object().path() + "\": step_height must be 0 or more (was " +
                std::to_string(world_units) + "); using 0");
    world_units = 0.0f;
  }
  step_height_ = world_units;
}

void CharacterMover::set_slope_limit_degrees(float degrees) {
  if (!(degrees >= 0.0f && degrees <= 90.0f)) {
    const float clamped = std::isnan(degrees) ? 45.0f : std::clamp(degrees, 0.0f, 90.0f);
    log_warning("physics: CharacterMover on \"" + object().path() +
                "\": slope_limit_degrees must be within 0..90 (was " + std::to_string(degrees) + "); using " +
                std::to_string(clamped));
    degrees = clamped;
  }
  slope_limit_degrees_ = degrees;
}

namespace {

using physics_detail::BulletSpace;
using physics_detail::make_transform;
using physics_detail::QueryFilter;
using physics_detail::RawSweepHit;

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// Where one attempt at a move ended.
struct Outcome {
  glm::vec3 position{0.0f};
  bool grounded = false;
  glm::vec3 ground_normal = kUp;
};

// One move of one capsule against the solid colliders of the space.
class MoveSolver {
 public:
  MoveSolver(BulletSpace& space, const btConvexShape& shape, glm::quat rotation, const Object& self, float walkable_cos)
      : space_(space), shape_(shape), rotation_(rotation), walkable_cos_(walkable_cos) {
    filter_.include_triggers = false;
    filter_.exclude_tree = &self;
  }

  bool walkable(glm::vec3 normal) const { return normal.y >= walkable_cos_ && normal.y > 1e-4f; }

  std::optional<RawSweepHit> sweep(glm::vec3 from, glm::vec3 to) {
    if (glm::length(to - from) < 1e-7f) return std::nullopt;
    return space_.sweep(shape_, make_transform(from, rotation_), make_transform(to, rotation_), filter_);
  }

  // Whether a sweep met the face of a surface (a slope) rather than an edge or corner: a short
  // ray at the contact point finds a face with the same normal.
  bool on_face(const RawSweepHit& hit) {
    auto ray = space_.ray_first(hit.point + hit.normal * 0.05f, hit.point - hit.normal * 0.05f, filter_);
    return ray && glm::dot(ray->normal, hit.normal) > 0.99f;
  }

  // Pushes the capsule out of anything it has ended up inside (a teleport, a body moved into it).
  glm::vec3 recover(glm::vec3 pos) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    for (int i = 0; i < kRecoverIterations; ++i) {
      probe.setWorldTransform(make_transform(pos, rotation_));
      float deepest = -1e-4f;
      glm::vec3 push(0.0f);
      for (const auto& c : space_.contacts(probe, filter_, 0.0f))
        if (c.distance < deepest) {
          deepest = c.distance;
          push = c.normal * (-c.distance + 0.5f * CharacterMover::kSkin);
        }
      if (push == glm::vec3(0.0f)) break;
      pos += push;
    }
    return pos;
  }

  // Moves along `motion`, sliding along what it meets. With `walls_upright`, anything but a
  // walkable slope acts as an upright wall, so edges and steep ground are never climbed by
  // sliding.
  glm::vec3 slide(glm::vec3 pos, glm::vec3 motion, bool walls_upright) {
    glm::vec3 remaining = motion;
    glm::vec3 previous_normal(0.0f);
    bool have_previous = false;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = glm::length(remaining);
      if (len < 1e-6f) break;
      const glm::vec3 dir = remaining / len;
      auto hit = sweep(pos, pos + remaining);
      if (!hit) {
        pos += remaining;
        break;
      }
      glm::vec3 n = hit->normal;
      const float approach = std::max(-glm::dot(dir, n), 0.05f);
      const float travel = std::max(0.0f, hit->fraction * len - CharacterMover::kSkin / approach);
      pos += dir * travel;
      remaining = dir * (len - travel);
      if (walls_upright && !(walkable(n) && on_face(*hit))) {
        n.y = 0.0f;
        const float h = glm::length(n);
        if (h < 1e-4f) break;  // a ceiling or floor met head-on
        n /= h;
      }
      remaining -= n * glm::dot(remaining, n);
      if (have_previous) {
        // Two surfaces: only the line where they meet is left to move along.
        glm::vec3 crease = glm::cross(previous_normal, n);
        const float c = glm::length(crease);
        if (c > 1e-4f) {
          crease /= c;
          remaining = crease * glm::dot(remaining, crease);
        }
      }
      previous_normal = n;
      have_previous = true;
      if (glm::dot(remaining, motion) <= 0.0f) break;
    }
    return pos;
  }

  // Lowers the capsule by `drop`, landing on what is below; walkable ground within a further
  // `snap` is stepped down onto, so a walker stays on stairs and downhill slopes. Ground too
  // steep to stand on (a slope, or the edge of a ledge under the capsule's rounded end) is slid
  // down, and the ground below looked for again. Probes a little further to tell whether it
  // then stands on walkable ground.
  Outcome settle(glm::vec3 pos, float drop, float snap) {
    Outcome out;
    float fallen = 0.0f;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const float reach = std::max(drop + snap - fallen, 0.0f);
      const float probe = reach + 2.0f * CharacterMover::kSkin;
      auto hit = sweep(pos, pos - kUp * probe);
      if (!hit) {
        pos -= kUp * std::max(drop - fallen, 0.0f);
        break;
      }
      const float to_contact = std::clamp(hit->fraction * probe - CharacterMover::kSkin, 0.0f, reach);
      pos -= kUp * to_contact;
      fallen += to_contact;
      if (walkable(hit->normal)) {
        out.grounded = true;
        out.ground_normal = hit->normal;
        break;
      }
      const float rest = reach - to_contact;
      if (rest <= 1e-6f) break;
      const glm::vec3 before = pos;
      pos = slide(pos, -kUp * rest, false);
      fallen += glm::dot(before - pos, kUp);
    }
    out.position = pos;
    return out;
  }

  // Up by the step allowance (plus any upward part of the move), across, then down again.
  Outcome attempt(glm::vec3 pos, glm::vec3 horizontal, float vertical, float step, float snap) {
    const float rise = step + std::max(vertical, 0.0f);
    float risen = rise;
    if (rise > 0.0f) {
      if (auto hit = sweep(pos, pos + kUp * rise)) risen = std::max(0.0f, hit->fraction * rise - CharacterMover::kSkin);
      pos += kUp * risen;
    }
    if (glm::length(horizontal) > 1e-6f) pos = slide(pos, horizontal, true);
    const float drop = std::max(risen - std::max(vertical, 0.0f), 0.0f) + std::max(-vertical, 0.0f);
    return settle(pos, drop, snap);
  }

 private:
  BulletSpace& space_;
  const btConvexShape& shape_;
  glm::quat rotation_;
  float walkable_cos_;
  QueryFilter filter_;
};

}  // namespace

glm::vec3 CharacterMover::move(glm::vec3 displacement) {
  if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
    log_warning("physics: CharacterMover on \"" + object().path() + "\": move ignored, displacement is not finite");
    return glm::vec3(0.0f);
  }
  PhysicsWorld* world = engine().service<PhysicsWorld>();
  // The mover, like a query, sees every collider where its object is now.
  if (world && proxy_) world->space_->catch_up();
  if (!world || !live() || !proxy_ || !proxy_->in_world || !proxy_->shape) {
    transform().translate(displacement);
    grounded_ = false;
    ground_normal_ = kUp;
    return displacement;
  }
  physics_detail::ColliderProxy& self = *proxy_;
  const MoveStart start_of_move{
      world->space_->changes(), self.shape.get(), displacement, self.centre, self.rotation, step_height_,
      slope_limit_degrees_,     grounded_};
  if (have_last_move_ && start_of_move == last_start_) {
    // grounded_ and ground_normal_ hold what the same move gave last time.
    transform().translate(last_moved_);
    return last_moved_;
  }
  const float walkable_cos = std::cos(glm::radians(slope_limit_degrees_));
  MoveSolver solver(*world->space_, *self.shape, self.rotation, object(), walkable_cos);

  const glm::vec3 start = self.centre;
  const glm::vec3 pos = solver.recover(start);
  const float vertical = glm::dot(displacement, kUp);
  const glm::vec3 horizontal = displacement - kUp * vertical;
  const float along = glm::length(horizontal);

  // A walker on the ground that is not rising keeps to the ground below it, down to a step.
  const float snap = grounded_ && vertical <= 0.0f ? step_height_ : 0.0f;
  // A plain move, and, when walking was held back, one that first steps up: the step is
  // taken only when it gets further and ends on walkable ground.
  Outcome best = solver.attempt(pos, horizontal, vertical, 0.0f, snap);
  if (along > 1e-6f && step_height_ > 0.0f) {
    const glm::vec3 dir = horizontal / along;
    const float plain_progress = glm::dot(best.position - pos, dir);
    if (plain_progress < along - 1e-4f) {
      const Outcome stepped = solver.attempt(pos, horizontal, vertical, step_height_, snap);
      if (stepped.grounded && glm::dot(stepped.position - pos, dir) > plain_progress + 1e-4f) best = stepped;
    }
  }
  grounded_ = best.grounded;
  ground_normal_ = best.ground_normal;
  const glm::vec3 moved = best.position - start;
  have_last_move_ = true;
  last_start_ = start_of_move;
  last_moved_ = moved;
  transform().translate(moved);
  return moved;
}

}  // namespace eng
