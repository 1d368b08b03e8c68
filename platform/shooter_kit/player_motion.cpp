/*
 * Turns the player's input into heading, stance and movement once a frame. on_frame() settles the
 * heading and crouch first, because the walking direction, the speed and the right to sprint or
 * jump depend on them. It then adds gravity to the vertical speed carried between frames and hands
 * one combined step to the CharacterMover. Without a mover the body slides horizontally and never
 * counts as grounded, so it neither jumps nor makes footsteps.
 */
#include "platform/shooter_kit/player_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter_kit/aim_assist.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_player.h"

namespace eng {

ENG_DESCRIBE(PlayerMotion, b) {
  b.check([](const PlayerMotion& c) { return c.setup_fault(); });
  b.field(ENG_NAME(walk_speed))
      .field(ENG_NAME(sprint_speed))
      .field(ENG_NAME(crouch_speed))
      .field(ENG_NAME(jump_speed))
      .field(ENG_NAME(stand_height))
      .field(ENG_NAME(crouch_height))
      .field(ENG_NAME(look_speed))
      .field(ENG_NAME(zoom_look_factor))
      .field(ENG_NAME(yaw))
      .field(ENG_NAME(step_interval))
      .field(ENG_NAME(footstep_sound));
  // Readable from outside, but writing does nothing: the stance must change through crouch(),
  // which also resizes the capsule.
  b.property<bool>(
      "crouched", [](const PlayerMotion& m) { return m.crouched(); }, [](PlayerMotion&, bool) {});
}

CharacterMover* PlayerMotion::mover() const { return object().get<CharacterMover>(); }

bool PlayerMotion::grounded() const {
  const CharacterMover* m = mover();
  return m && m->grounded();
}

// Zoom and aim assist multiply: with the defaults, zooming gives 1.5 * 0.5 = 0.75 degrees per look
// unit, which the assist's factor then scales.
float PlayerMotion::current_look_speed() const {
  const CameraRig* rig = object().get_in_children<CameraRig>(true);
  const float speed = rig && rig->zoomed ? look_speed * zoom_look_factor : look_speed;
  const AimAssist* assist = object().get<AimAssist>();
  return assist ? speed * assist->frame_look_factor() : speed;
}

void PlayerMotion::on_create() {
  // The heading the scene placed the body at.
  const glm::vec3 f = transform().forward();
  // on_frame() rebuilds the rotation from yaw alone, so without this the body would swing to the
  // default heading. A forward that points straight up or down has no heading, and yaw is left as
  // it was.
  if (glm::length(glm::vec2(f.x, f.z)) > 1e-4f) yaw = glm::degrees(std::atan2(f.x, f.z));
}

// A refused rise leaves crouched_ set, so on_frame() tries again each frame until there is room.
void PlayerMotion::crouch(bool want) {
  CharacterMover* m = mover();
  if (!m || want == crouched_) return;
  if (!want) {
    // Stand up only with head room: nothing solid within the height regained above the head.
    if (auto* physics = engine().service<PhysicsWorld>()) {
      // The ray starts half a radius below the crouched top and ends at stand_height: with heights
      // 1.1 and 1.8 and a radius of 0.3 it runs from 0.95 for 0.85. The body's own layer is masked
      // out so that its capsule does not block it.
      const glm::vec3 head = transform().position() + glm::vec3(0, crouch_height - m->radius() * 0.5f, 0);
      const LayerMask others = ~layer_bit(object().layer());
      if (physics->raycast(head, glm::vec3(0, 1, 0), stand_height - crouch_height + m->radius() * 0.5f, others)) return;
    }
  }
  crouched_ = want;
  const float h = crouched_ ? crouch_height : stand_height;
  m->set_height(h);
  // Centring at half the height keeps the capsule's bottom at the object's origin, so the feet
  // stay put when the height changes.
  m->set_center(glm::vec3(0, h * 0.5f, 0));
}

void PlayerMotion::on_frame() {
  const float dt = engine().time().delta();
  if (!(dt > 0.0f)) return;
  const ShooterPlayer* player = object().get<ShooterPlayer>();
  const ShooterInput* in = object().get<ShooterInput>();
  const bool alive = !player || !player->dead();
  CharacterMover* m = mover();

  // These stay at zero for a dead player or one without input, while gravity below still acts.
  glm::vec2 walk(0.0f);
  bool sprinting = false;
  if (in && alive) {
    // A heading that is not finite (a look speed set to 1e38) would stay so for the match.
    float turned = yaw + in->look().x * current_look_speed();
    if (const AimAssist* assist = object().get<AimAssist>()) turned += assist->frame_pull().x;
    // Wraps into -180..180, so 190 becomes -170 and long turning does not wear away precision.
    turned = std::remainder(turned, 360.0f);
    if (std::isfinite(turned)) yaw = turned;
    crouch(in->crouch_held());
    walk = in->move();
    // Caps diagonals, such as (1, 1) with length 1.41, yet leaves a gentler push slower than full
    // speed.
    if (glm::length(walk) > 1.0f) walk = glm::normalize(walk);
    sprinting = in->sprint_held() && walk.y > 0.1f && !crouched_;
    if (in->jump_pressed() && grounded() && !crouched_) vertical_speed_ = jump_speed;
  }
  transform().set_rotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));

  const float speed = crouched_ ? crouch_speed : sprinting ? sprint_speed : walk_speed;
  const glm::vec3 along = transform().right() * walk.x + transform().forward() * walk.y;
  const PhysicsWorld* physics = engine().service<PhysicsWorld>();
  const float gravity = physics ? physics->gravity().y : -9.81f;
  vertical_speed_ += gravity * dt;
  const glm::vec3 step = along * speed * dt + glm::vec3(0, vertical_speed_ * dt, 0);
  if (m) {
    // grounded() is read after the move, so it reflects this step. The -1 left on landing keeps a
    // slight downward push in the next step.
    m->move(step);
    // On the ground the fall starts afresh; against a ceiling the rise ends.
    if (m->grounded() && vertical_speed_ < 0.0f) vertical_speed_ = -1.0f;
  } else {
    transform().translate(glm::vec3(step.x, 0, step.z));
    vertical_speed_ = 0.0f;
  }

  // Footsteps while walking on the ground, faster when sprinting.
  if (footstep_sound && grounded() && glm::length(walk) > 0.2f) {
    // The timer runs in proportion to speed: sprinting at 7 against 4 fills the 0.45 s interval in
    // about 0.26 s, and crouching at 2 takes 0.9 s.
    step_timer_ += dt * (speed / walk_speed);
    if (step_timer_ >= step_interval) {
      step_timer_ = 0.0f;
      play_clip_at(footstep_sound, transform().position(), crouched_ ? 0.2f : 0.45f, 30.0f);
    }
  } else {
    step_timer_ = step_interval * 0.7f;  // the first step comes soon after setting off
  }
}

}  // namespace eng

namespace eng {

// Templates may lack the mover, but objects in use may not. Equal crouch and stand heights pass,
// and a NaN crouch height fails the negated test.
SetupFault PlayerMotion::setup_fault() const {
  if (!object().get<CharacterMover>() && !object().is_template())
    return SetupFault{"walk_speed", "the player's motion needs a CharacterMover on its object"};
  if (walk_speed < 0.0f || sprint_speed < 0.0f || crouch_speed < 0.0f || jump_speed < 0.0f)
    return SetupFault{"walk_speed", "speeds must not be negative"};
  if (!(crouch_height > 0.0f) || crouch_height > stand_height)
    return SetupFault{"crouch_height",
                      "must be above 0 and at most stand_height (" + std::to_string(stand_height) + ")"};
  return {};
}

}  // namespace eng
