#pragma once
// The virtual buttons and axes of the touch-controls kit, by name: what the player's input
// state reads, whatever feeds them - fingers on the on-screen controls, the keyboard and
// mouse, or a scenario script. One per launch, reached with engine.service<VirtualControls>()
// once install_touch_kit (touch_kit_module.h) has run; it is a system whose frame_begin runs
// after the Input service has latched the frame.
//
// Buttons: "Fire", "Zoom", "Jump", "Crouch", "Sprint", "Use", "Reload". A button is held while
// any source holds it (a finger, a key, a mouse button, the script). Like Input's keys, its
// edges are never lost: a button held and let go between two frames is down in the next frame
// and up in the one after.
//
// Axes: "Horizontal", "Vertical" (walking: -1..1, right and forward positive), "Mouse X",
// "Mouse Y" (looking: turn per frame in look units, right and up positive), "Mouse Scroll
// Wheel" (weapon switching: notches this frame). An axis reads its held value (set_axis, the
// script's) plus this frame's motion from the devices (keys, the stick, the pad, the mouse
// and wheel); "Horizontal" and "Vertical" are kept within -1..1.
//
// Fingers (Input's fingers, each frame): a finger that lands on an on-screen control not
// already worked by another finger works it until it is lifted, wherever it moves meanwhile -
// the stick, the look pad and a button can be held by three fingers at once. A finger that
// lands on the screen's own UI (ui_covers) is the UI's.
//
// Keyboard and mouse, each frame: the keys bound to the actions (KeyBindings: W A S D walk,
// Space Jump, C Crouch, Left Shift Sprint, R Reload, E Use, Q one notch of the weapon switch
// unless rebound) and the arrow keys, which always walk; the wheel switches weapon. The left mouse button is Fire
// and the right one Zoom while the pointer is captured (the front end then feeds mouse motion through
// add_mouse_look, which works the look pad as a drag does), or when pressed where no UI button and no on-screen
// control lies; a press on an on-screen control works that control, as a finger would.

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/touch_kit/control_tuning.h"

namespace eng {

class TouchControl;

// Who holds a virtual button down.
enum class ControlSource : uint8_t { Script, Keys, Mouse, Touch, Pad };

class VirtualControls : public System {
 public:
  static constexpr std::array<std::string_view, 7> kButtons = {"Fire",   "Zoom", "Jump",  "Crouch",
                                                               "Sprint", "Use",  "Reload"};
  static constexpr std::array<std::string_view, 5> kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                            "Mouse Scroll Wheel"};
  // The id the pointer of the mouse uses when it works an on-screen control.
  static constexpr int kMouseContact = -1;

  explicit VirtualControls(Engine& engine) : engine_(engine) {}

  static bool is_button(std::string_view name);
  static bool is_axis(std::string_view name);

  // ---- feeding; felt from the next frame on. An unknown name: a warning line and false ----
  [[nodiscard]] bool hold(std::string_view button, ControlSource source, bool down);
  // The script's tap: held by the script now and let go, so it is down for one frame.
  [[nodiscard]] bool tap(std::string_view button);
  // The value an axis rests at (the script's), until set again.
  [[nodiscard]] bool set_axis(std::string_view axis, float value);
  // Motion added to an axis for the next frame only (mouse, wheel); adds up until then.
  [[nodiscard]] bool add_motion(std::string_view axis, float delta);

  // The player's tuning (control_tuning.h); felt from the next frame on.
  void set_look_tuning(const LookTuning& tuning) { look_ = tuning; }
  const LookTuning& look_tuning() const { return look_; }
  void set_control_layout(const ControlLayout& layout) { layout_ = layout; }
  const ControlLayout& control_layout() const { return layout_; }
  void set_key_bindings(const KeyBindings& bindings) { bindings_ = bindings; }
  const KeyBindings& key_bindings() const { return bindings_; }
  // Screen pixels one point measures (control_tuning.h), as the front end finds the display.
  void set_pixels_per_point(float pixels);
  float pixels_per_point() const { return pixels_per_point_; }

  // Look motion in the devices' own units, tuned and added to "Mouse X" / "Mouse Y" for the
  // next frame: the captured mouse's travel in pixels (times kMouseLookPerPixel and the mouse
  // tuning), or a gamepad stick's turn in look units (times the touch tuning, the stick
  // standing in for the thumb on the pad). Up is positive; the tuning's invert swaps it.
  static constexpr float kMouseLookPerPixel = 0.08f;
  void add_mouse_look(glm::vec2 pixels);
  void add_stick_look(glm::vec2 look);
  // The look a pad drag of `turn` look units gives after the tuning (used by the look pad).
  glm::vec2 tuned_touch_look(glm::vec2 turn) const;

  // The front end has captured the pointer for looking (the mouse then fires and zooms
  // wherever it is, and its motion turns the view).
  void set_pointer_captured(bool captured) { pointer_captured_ = captured; }
  bool pointer_captured() const { return pointer_captured_; }
  // Whether a left click at `point` (pixels) takes the pointer for looking: it lands in the 3D
  // view, on no UI and on no on-screen control but the look pad (which the captured mouse
  // stands in for).
  bool click_captures(glm::vec2 point) const;
  // The captured pointer's motion, in look units after the tuning (add_mouse_look): turns the
  // view next frame as a drag on the look pad does, and the pad counts as worked in that frame.
  void look_with_pointer(glm::vec2 turn);
  // The captured pointer turns the view this frame.
  bool pointer_looking() const { return pointer_looking_; }
  // A finger (not the mouse pointer, not the script) works the on-screen look pad this frame:
  // the player is aiming by touch.
  bool finger_looking() const { return finger_looking_; }
  // A movement key (W A S D or the arrows) is held this frame: the keyboard's stand-in for the
  // on-screen stick.
  bool movement_keys_held() const { return movement_keys_held_; }
  // Whether the running scene plays with these controls now: a live on-screen control of the
  // kit exists and the game's time runs (so the front end may capture the pointer).
  bool in_play() const;
  // Whether the screen's own UI takes a press at `point` (pixels): a UI button lies there, or a
  // visible graphic (opacity above 0) that is not part of the on-screen controls - a panel. A
  // transparent container lets the press through to the controls and the view.
  bool ui_covers(glm::vec2 point) const;

  // ---- queries, stable for the whole frame ----
  bool down(std::string_view button) const;  // went down this frame
  bool held(std::string_view button) const;  // is down this frame
  bool up(std::string_view button) const;    // went up this frame
  float axis(std::string_view axis) const;

  // ---- the on-screen controls (they register themselves while live) ----
  // The live control whose rectangle holds `point` (the smallest, where several do), or null.
  TouchControl* control_under(glm::vec2 point) const { return control_at(point); }
  // The live controls, in the order they came live.
  const std::vector<TouchControl*>& controls() const { return controls_; }
  void add_control(TouchControl& control);
  void remove_control(TouchControl& control);
  // Motion a control adds to an axis for the current frame (during frame_begin).
  void add_frame_motion(std::string_view axis, float delta);

  void frame_begin(float unscaled_dt) override;

 private:
  struct Button {
    uint8_t holders = 0;       // ControlSource bits as fed so far
    bool fed = false;          // holders != 0, as last queued
    std::deque<bool> pending;  // changes still to be felt, oldest first
    bool held = false, went_down = false, went_up = false;
  };
  struct Axis {
    float rest = 0;        // the script's held value
    float fed_motion = 0;  // device motion gathered for the next frame
    float motion = 0;      // this frame's device motion
    float value = 0;
  };
  int button_index(std::string_view name, const char* what) const;
  int axis_index(std::string_view name, const char* what) const;
  void feed(Button& b, ControlSource source, bool down);
  void map_devices();
  void work_fingers();
  void work_controls();
  TouchControl* control_at(glm::vec2 point) const;

  Engine& engine_;
  std::array<Button, kButtons.size()> buttons_{};
  std::array<Axis, kAxes.size()> axes_{};
  std::vector<TouchControl*> controls_;
  bool finger_looking_ = false;
  // Which control each contact (finger id, or kMouseContact) works, as a checked reference.
  struct Contact {
    int id;
    Ref<TouchControl> control;
  };
  // Starts a contact on the control under `point`, if any is free there; true when one began.
  bool begin_contact(int id, glm::vec2 point);
  // The contact working `control`, or nullptr.
  const Contact* contact_of(const TouchControl& control) const;
  std::vector<Contact> contacts_;
  LookTuning look_;
  ControlLayout layout_;
  KeyBindings bindings_;
  float pixels_per_point_ = 1.0f;
  bool pointer_captured_ = false;
  bool pointer_look_fed_ = false;  // look_with_pointer since the last frame began
  bool pointer_looking_ = false;
  bool movement_keys_held_ = false;
  bool mouse_fire_ = false;  // the mouse holds Fire / Zoom (pressed in the open or captured)
  bool mouse_zoom_ = false;
  glm::vec2 mouse_last_{0.0f};
};

}  // namespace eng
