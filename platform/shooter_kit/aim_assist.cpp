/*
 * Works out, once a frame, how much a touch player's look slows and how far the view is drawn
 * toward an enemy. The free functions are pure angle arithmetic: aim_offset measures the gap to a
 * target, and look_factor and pull turn that gap into the two results. work_out picks the enemy
 * and feeds them, while frame keeps the answer so that every caller in one frame gets the same
 * one.
 */
#include "platform/shooter_kit/aim_assist.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/touch_kit/virtual_controls.h"

namespace eng {

ENG_DESCRIBE(AimAssist, b) {
  b.field(ENG_NAME(radius))
      .field(ENG_NAME(slowest))
      .field(ENG_NAME(pull_speed))
      .field(ENG_NAME(range))
      .field(ENG_NAME(body_middle))
      .field(ENG_NAME(cover_layers));
  // Readable by name only: the setter ignores whatever is written.
  b.property<float>(
      "look_factor", [](const AimAssist& a) { return a.frame_look_factor(); }, [](AimAssist&, float) {});
}

namespace aim_assist {

glm::vec2 aim_offset(glm::vec3 eye, glm::vec3 forward, glm::vec3 target) {
  const glm::vec3 to = target - eye;
  const float to_flat = std::hypot(to.x, to.z);
  const float fwd_flat = std::hypot(forward.x, forward.z);
  if (to_flat < 1e-6f && std::abs(to.y) < 1e-6f) return glm::vec2(0.0f);
  // The remainder takes the short way round: a target heading of 179 against a view heading of
  // -179 gives 358, which becomes -2. Without it the view would be pulled almost a full turn.
  const float yaw = std::remainder(glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)), 360.0f);
  const float pitch = glm::degrees(std::atan2(to.y, to_flat) - std::atan2(forward.y, fwd_flat));
  // A view straight up or down has no heading, so its yaw is reported as 0.
  return glm::vec2(fwd_flat < 1e-6f ? 0.0f : yaw, pitch);
}

float look_factor(float off, float radius, float slowest) {
  // The negated comparisons also catch NaN, which then leaves the look at full speed.
  if (!(radius > 0.0f) || !(off < radius)) return 1.0f;
  const float s = std::clamp(slowest, 0.0f, 1.0f);
  // With radius 6 and slowest 0.45, a view 3 degrees off gives 0.45 + 0.55 * 3 / 6 = 0.725.
  return s + (1.0f - s) * std::max(off, 0.0f) / radius;
}

glm::vec2 pull(glm::vec2 offset, float radius, float pull_speed, float dt) {
  const float off = glm::length(offset);
  if (!(off > 1e-6f) || !(off < radius) || !(pull_speed > 0.0f) || !(dt > 0.0f)) return glm::vec2(0.0f);
  // For offset (3, 4), speed 4 and dt 0.05, the step is 0.2 of 5 degrees, giving (0.12, 0.16).
  return offset * (std::min(off, pull_speed * dt) / off);
}

}  // namespace aim_assist

const AimAssist::Frame& AimAssist::frame() const {
  const uint64_t now = engine().time().frame_count();
  if (frame_number_ != now) {
    frame_number_ = now;
    frame_ = work_out();
  }
  return frame_;
}

AimAssist::Frame AimAssist::work_out() const {
  const VirtualControls* controls = engine().service<VirtualControls>();
  const ShooterPlayer* player = object().get<ShooterPlayer>();
  const Camera* camera = player ? player->camera() : nullptr;
  if (!enabled() || !controls || !controls->finger_looking() || !camera || player->dead()) return Frame{};
  const glm::vec3 eye = camera->transform().position();
  const glm::vec3 forward = camera->transform().forward();
  LayerMask cover = 0;
  for (int32_t layer : cover_layers) cover |= layer_bit(layer);
  PhysicsWorld* physics = engine().service<PhysicsWorld>();
  glm::vec2 best(0.0f);
  float best_off = std::numeric_limits<float>::infinity();
  for (const NpcRegistry::Entry& e : NpcRegistry::of(engine()).npcs()) {
    if (e.npc->dead() || e.side() == kPlayerSide) continue;
    const glm::vec3 centre = e.npc->object().transform().position() + glm::vec3(0, body_middle, 0);
    if (glm::distance(eye, centre) > range) continue;
    const glm::vec2 offset = aim_assist::aim_offset(eye, forward, centre);
    const float off = glm::length(offset);
    if (off >= radius || off >= best_off) continue;
    // The line test comes last, so it runs just for an enemy that would beat the best so far. A
    // hidden one leaves best untouched, and a visible one further off can still win. With no cover
    // layers the test is skipped.
    if (physics && cover && physics->linecast(eye, centre, cover)) continue;  // behind cover
    best = offset;
    best_off = off;
  }
  if (!std::isfinite(best_off)) return Frame{};
  return Frame{aim_assist::look_factor(best_off, radius, slowest),
               aim_assist::pull(best, radius, pull_speed, engine().time().delta())};
}

}  // namespace eng
