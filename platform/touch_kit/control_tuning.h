#pragma once
// How the player has tuned the controls, as the launch's VirtualControls holds it (a game
// writes it from its saved settings; everything here starts at the kit's own feel):
//  - LookTuning: how far a drag on the look pad, a move of the captured mouse or a tilt of a
//    gamepad's right stick turns the view, and whether up and down are swapped;
//  - ControlLayout: which side the stick and the buttons sit on and how large they are drawn;
//  - KeyBindings: the keyboard key of each action of the controls.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/keys.h"

namespace eng {

struct LookTuning {
  float touch = 1.0f;   // times the look pad's own sensitivity
  float mouse = 1.0f;   // times the mouse's look units per pixel
  bool invert = false;  // up on the pad, the mouse or the stick looks down
  bool operator==(const LookTuning&) const = default;
};

// Points and pixels: a point is 1/160 inch, as a phone's interface measures; one point is
// `pixels_per_point` screen pixels (the window's drawable pixels per window unit on a
// desktop, the device pixel ratio in a browser; 1 headless). A control is never drawn
// smaller than kMinimumPoints, about 7 mm, whatever the screen.
struct ControlLayout {
  static constexpr float kMinimumPoints = 44.0f;
  bool left_handed = false;  // the stick on the right, the look pad and the buttons on the left
  float size = 1.0f;         // times each control's own size (before the minimum)
  bool operator==(const ControlLayout&) const = default;
};

// The actions the keyboard works, in the order the settings list them.
enum class KeyAction : uint8_t { Forward, Back, Left, Right, Jump, Crouch, Sprint, Reload, Use, Switch };
inline constexpr std::array<std::string_view, 10> kKeyActionNames = {"Forward", "Back",   "Left",   "Right", "Jump",
                                                                     "Crouch",  "Sprint", "Reload", "Use",   "Switch"};

class KeyBindings {
 public:
  // W S A D walk (the arrow keys walk as well, whatever is bound), Space jumps, C crouches,
  // Left Shift sprints, R reloads, E uses, Q switches weapon.
  KeyBindings();

  Key key(KeyAction action) const { return keys_[static_cast<size_t>(action)]; }
  // Whether a key may be bound: Escape and the back key stay the phone's back key.
  static bool bindable(Key key) { return key != Key::Escape && key != Key::Back; }
  // Binds `key` to `action` (an unbindable key changes nothing); an action that held the key before takes the action's
  // old key, so no key ever works two actions and every action keeps a key.
  void bind(KeyAction action, Key key);

  // The table as text, "Forward=W,Back=S,..." in action order, for the store.
  std::string to_text() const;
  // The defaults with the pairs of `text` bound over them in order; a pair naming an unknown
  // action or key is skipped (a hand-edited or older table still loads what it can).
  static KeyBindings from_text(std::string_view text);

  static std::optional<KeyAction> action_from_name(std::string_view name);
  bool operator==(const KeyBindings&) const = default;

 private:
  std::array<Key, kKeyActionNames.size()> keys_;
};

}  // namespace eng
