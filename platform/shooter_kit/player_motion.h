#pragma once
// The player's body in motion, on the physics library's CharacterMover on the same object:
// walking by the "move" of the input state (sideways and forward in the body's own axes),
// sprinting while sprint is held and the player walks forward, crouching while crouch is held
// (a shorter capsule and a slower walk; standing up again waits for head room), jumping from
// the ground, gravity, and turning the body about the vertical axis with the look's x.
// The camera's pitch, eye height and zoom are the CameraRig's. A dead player stands still.
// Speeds are world units per second; angles degrees.

#include <memory>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"

namespace eng {

class CharacterMover;

class PlayerMotion : public Behaviour {
  ENG_CLASS(PlayerMotion, Behaviour)

 public:
  float walk_speed = 4.0f;
  float sprint_speed = 7.0f;
  float crouch_speed = 2.0f;
  float jump_speed = 5.0f;
  float stand_height = 1.8f;  // capsule height standing, and crouched:
  float crouch_height = 1.1f;
  float look_speed = 1.5f;        // degrees per look unit
  float zoom_look_factor = 0.5f;  // look speed multiplier while zoomed
  float yaw = 0.0f;               // the body's heading, degrees (0 along +z, positive to the right)
  float step_interval = 0.45f;    // seconds between footsteps at walking speed
  std::shared_ptr<SoundClip> footstep_sound;

  bool crouched() const { return crouched_; }
  bool grounded() const;
  float vertical_speed() const { return vertical_speed_; }
  // The look speed now (slower while the camera is zoomed).
  float current_look_speed() const;

  void on_create() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;
  void on_frame() override;

 private:
  void crouch(bool want);
  CharacterMover* mover() const;
  float vertical_speed_ = 0.0f;
  bool crouched_ = false;
  float step_timer_ = 0.0f;
};

}  // namespace eng
