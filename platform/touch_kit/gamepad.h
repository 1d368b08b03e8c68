#pragma once
// A game controller working the same virtual buttons and axes as the touch controls, the keys
// and the mouse: GamepadFeed takes the pads' state once a frame (the front end reads it from
// SDL's game controllers) and feeds the launch's VirtualControls, Input and UI for the next
// frame.
//
// In play (VirtualControls::in_play): the left stick walks ("Horizontal", "Vertical"), the
// right stick looks (kLookPerFrame look units a frame at full tilt, with the player's touch
// look tuning, as a thumb on the look pad), the right trigger fires and the left one zooms,
// A jumps, B crouches, X reloads, Y switches weapon (one notch a press), the left shoulder
// uses and the right one (or a press on the left stick) sprints. Start is the pause key (P:
// the match's pause and resume button), Back the phone's back key (Escape).
// Out of play (menus, panels over the match): the pad or the left stick moves the selected
// button to the nearest one that way (UiSystem::step_selection), A presses it, B is the back
// key, Start still pauses and resumes.

#include <array>
#include <cstdint>

namespace eng {

class Engine;

struct GamepadState {
  enum Axis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kAxes };
  enum Button : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    kButtons
  };
  // Sticks -1..1 with up and right positive; triggers 0..1.
  std::array<float, kAxes> axes{};
  std::array<bool, kButtons> buttons{};
  bool connected = false;
};

class GamepadFeed {
 public:
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kLookPerFrame = 1.5f;

  // The pads' state this frame; the feed works out presses from the state of the previous
  // call. Nothing is fed for a pad that is not connected, and what it held is let go.
  void feed(Engine& engine, const GamepadState& now);

 private:
  bool pressed(const GamepadState& now, GamepadState::Button b) const { return now.buttons[b] && !last_.buttons[b]; }
  GamepadState last_;
  int stick_step_ = 0;  // the direction the left stick last stepped the selection (0 none)
};

}  // namespace eng
