/*
 * Tilts the player's camera, eases its height between standing and crouching, and eases its field
 * of view in and out of zoom. Each frame the game's hook runs first, then input and aim assist
 * change the pitch, and place limits it and applies it. Turning left and right is not done here:
 * only the vertical part of the assist's pull is used.
 */
#include "platform/shooter_kit/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/aim_assist.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"

namespace eng {

ENG_DESCRIBE(CameraRig, b) {
  b.check([](const CameraRig& c) { return c.setup_fault(); });
  b.field(ENG_NAME(player))
      .field(ENG_NAME(pitch))
      .field(ENG_NAME(min_pitch))
      .field(ENG_NAME(max_pitch))
      .field(ENG_NAME(field_of_view))
      .field(ENG_NAME(zoom_field_of_view))
      .field(ENG_NAME(zoom_speed))
      .field(ENG_NAME(eye_height))
      .field(ENG_NAME(crouch_eye_height))
      .field(ENG_NAME(zoomed));
}

ShooterPlayer* CameraRig::shooter() const {
  if (Object* p = player.get()) return p->get<ShooterPlayer>();
  return object().get_in_parents<ShooterPlayer>();
}

Camera* CameraRig::camera() const { return object().get<Camera>(); }

// While zoomed, a current weapon with a zoom angle above 0 overrides the rig's own.
float CameraRig::target_field_of_view() const {
  if (!zoomed) return field_of_view;
  const ShooterPlayer* p = shooter();
  const Weapon* w = p ? p->current_weapon() : nullptr;
  return w && w->zoom_field_of_view > 0.0f ? w->zoom_field_of_view : zoom_field_of_view;
}

void CameraRig::on_create() {
  if (!player)
    if (ShooterPlayer* p = object().get_in_parents<ShooterPlayer>()) player.reset(&p->object());
  // Set directly, so the view starts at its normal angle instead of easing toward it.
  if (Camera* cam = camera()) cam->set_field_of_view(field_of_view);
  place();
}

void CameraRig::place() {
  // Clamping would let NaN through, so a non-finite pitch becomes 0 first. The clamp needs
  // min_pitch no greater than max_pitch, which setup_fault checks.
  pitch = std::clamp(std::isfinite(pitch) ? pitch : 0.0f, min_pitch, max_pitch);
  // A negative angle about X raises the local +Z axis, so a positive pitch looks up.
  transform().set_local_rotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
}

void CameraRig::on_frame() {
  shooter_hooks(engine()).camera_frame_begin(*this);
  const float dt = engine().time().delta();
  ShooterPlayer* p = shooter();
  const ShooterInput* in = p ? p->input() : nullptr;
  const PlayerMotion* motion = p ? p->motion() : nullptr;
  const bool alive = p && !p->dead();
  // With no time passing, look and zoom input are ignored, so the view holds still during a pause.
  if (in && alive && dt > 0.0f) {
    pitch += in->look().y * (motion ? motion->current_look_speed() : 1.5f);
    if (const AimAssist* assist = p->object().get<AimAssist>()) pitch += assist->frame_pull().y;
    if (in->zoom_pressed()) zoomed = !zoomed;
  }
  // Death drops the zoom, and the field of view then eases back below.
  if (!alive) zoomed = false;
  place();

  // The eye follows the body's stance, easing down into a crouch and back up.
  glm::vec3 at = transform().local_position();
  const float eye = motion && motion->crouched() ? crouch_eye_height : eye_height;
  // The exponential makes the easing independent of frame rate: at 60 frames a second each frame
  // covers 1 - exp(-0.2), about 18% of the remaining gap.
  const float ease = 1.0f - std::exp(-12.0f * dt);
  at.y += (eye - at.y) * ease;
  transform().set_local_position(at);

  if (Camera* cam = camera()) {
    const float target = target_field_of_view();
    const float k = 1.0f - std::exp(-zoom_speed * dt);
    float fov = cam->field_of_view() + (target - cam->field_of_view()) * k;
    // Easing alone only creeps closer, so the last 0.05 degrees are snapped to the target.
    if (std::abs(fov - target) < 0.05f) fov = target;
    cam->set_field_of_view(fov);
  }
}

}  // namespace eng

namespace eng {

SetupFault CameraRig::setup_fault() const {
  if (min_pitch > max_pitch) return SetupFault{"min_pitch", "must not be above max_pitch"};
  if (!(zoom_field_of_view > 0.0f && zoom_field_of_view < 180.0f))
    return SetupFault{"zoom_field_of_view", "must be between 0 and 180 degrees"};
  // A template is excused from having a Camera; other objects are not.
  if (!object().get<Camera>() && !object().is_template())
    return SetupFault{"player", "the camera rig needs a Camera on its object"};
  return {};
}

}  // namespace eng
