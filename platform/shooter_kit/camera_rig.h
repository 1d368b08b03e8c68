#pragma once
// The camera controller on the player's "Main Camera" (a child of the player): it holds the
// player object, pitches the view with the look's y within limits, keeps the eye at standing
// or crouching height, and zooms - a "Zoom" press toggles between the normal field of view and
// the zoomed one (the weapon in hand may zoom further, as a sniper's scope does), the view
// easing between them. ShooterHooks::camera_frame_begin runs at the start of its every frame.
// Angles degrees (pitch positive looking up); heights world units above the player's feet.

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class Camera;
class ShooterPlayer;

class CameraRig : public Behaviour {
  ENG_CLASS(CameraRig, Behaviour)

 public:
  Ref<Object> player;  // the player object (found above the camera when not set)
  float pitch = 0.0f;
  float min_pitch = -80.0f;
  float max_pitch = 80.0f;
  float field_of_view = 60.0f;
  float zoom_field_of_view = 35.0f;
  float zoom_speed = 8.0f;  // how fast the view eases to its target (1 / seconds)
  float eye_height = 1.6f;
  float crouch_eye_height = 1.0f;
  bool zoomed = false;

  ShooterPlayer* shooter() const;
  Camera* camera() const;
  // The field of view the view eases towards now.
  float target_field_of_view() const;

  void on_create() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;
  void on_frame() override;

 private:
  void place();
};

}  // namespace eng
