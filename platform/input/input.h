#pragma once
// The keyboard, mouse and screen as game code sees them. The front end (or the scenario
// runner) feeds changes at any moment; the engine latches them at the start of each frame
// (System::frame_begin), so every query gives the same answer for the whole frame.
//
// Edges are never lost: each key or button moves at most once per frame, and changes fed
// faster than that wait for the following frames. A key set down and up again between two
// frames counts as down in the next frame (key_down and key_held) and up in the one after.
//
// Screen coordinates are pixels with the origin at the lower-left corner of the screen, x to
// the right and y upwards (the same space the UI lays out and hit-tests in).
//
// Fingers on a touch screen are held apart from the mouse, each by a small id (0 to
// kMaxFingers - 1): every finger down in a frame is listed with its position and its phase in
// that frame. A finger's edges are never lost either: one that goes down and up between two
// frames is Began in the next frame and Ended in the one after; moves in between are merged.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/input/keys.h"

namespace eng {

// What a finger did in this frame.
enum class TouchPhase {
  Began,       // touched the screen (its position is where it landed, or moved to since)
  Moved,       // held and moved since the previous frame
  Stationary,  // held without moving
  Ended,       // lifted (its position is where it left the screen); gone in the next frame
};
const char* touch_phase_name(TouchPhase phase);

struct Finger {
  int id = 0;
  glm::vec2 position{0.0f};  // pixels, origin lower-left, y up
  glm::vec2 delta{0.0f};     // moved since the previous frame (zero in its Began frame)
  TouchPhase phase = TouchPhase::Began;
};

// One change fed to the input, as it was fed: what a recorder of a session writes down.
struct InputFeed {
  enum class Kind { Key, MouseButton, MousePosition, Wheel, FingerDown, FingerMove, FingerUp, ScreenSize };
  Kind kind = Kind::Key;
  int code = 0;        // the key's number, the mouse button, the finger id, or the screen width
  bool down = false;   // a key or mouse button going down
  glm::vec2 at{0.0f};  // pixels (the wheel's notches in x; the screen height in y)
};

class Input : public System {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
  static constexpr int kDefaultScreenWidth = 1280;
  static constexpr int kDefaultScreenHeight = 720;
  static constexpr int kMaxFingers = 10;

  // ---- feeding (front end, scenario runner); felt from the next frame_begin on ----
  void set_key(Key key, bool down);
  // `button` 0 left, 1 right, 2 middle; any other number is refused with a warning line.
  void set_mouse_button(int button, bool down);
  // Pixels, origin lower-left, y up; (0, 0) until first fed.
  void set_mouse_position(glm::vec2 pixels);
  // Wheel movement in notches (positive away from the user); adds up until the next frame.
  void add_wheel(float delta);
  // The screen (window) size in pixels; takes effect at once. Sizes below 1 are refused with
  // a warning line.
  void set_screen_size(int width, int height);
  // A finger touches, moves on or leaves the screen at a point (pixels). Refused with a
  // warning line, returning false: an id outside 0..kMaxFingers-1, a point that is not finite,
  // a finger put down while down, or moved or lifted while up.
  [[nodiscard]] bool finger_down(int id, glm::vec2 pixels);
  [[nodiscard]] bool finger_move(int id, glm::vec2 pixels);
  [[nodiscard]] bool finger_up(int id, glm::vec2 pixels);
  // Whether the finger is down as fed so far (before the next frame feels it).
  bool finger_fed_down(int id) const;
  // Each observer is told of every change accepted from then on, as it is fed, in the order
  // the observers were added.
  using FeedObserver = std::function<void(const InputFeed&)>;
  void add_feed_observer(FeedObserver observer) { observers_.push_back(std::move(observer)); }

  // ---- queries for game code, stable for the whole frame ----
  bool key_down(Key key) const;  // went down this frame
  bool key_held(Key key) const;  // is down this frame
  bool key_up(Key key) const;    // went up this frame
  bool mouse_down(int button) const;
  bool mouse_held(int button) const;
  bool mouse_up(int button) const;
  glm::vec2 mouse_position() const { return mouse_position_; }
  // Wheel notches moved since the previous frame (this frame's only).
  float wheel_delta() const { return wheel_delta_; }
  // Escape or the device back key went down this frame.
  bool back_pressed() const;
  // Every finger on the screen this frame, and those lifted in it, in the order they touched.
  const std::vector<Finger>& fingers() const { return fingers_; }
  // The finger of that id this frame, or nullptr.
  const Finger* finger(int id) const;
  int screen_width() const { return screen_width_; }
  // A hardware keyboard is at hand (the desktop window's front end says so; a phone and a
  // headless run have none): the screen then labels its buttons with their keys.
  void set_keyboard_present(bool present) { keyboard_present_ = present; }
  bool keyboard_present() const { return keyboard_present_; }
  int screen_height() const { return screen_height_; }

  void frame_begin(float unscaled_dt) override;

 private:
  // One key or mouse button: its state in the current frame and the changes fed since.
  struct Switch {
    bool held = false;
    bool went_down = false;
    bool went_up = false;
    bool fed = false;          // the state once every pending change is applied
    std::deque<bool> pending;  // alternating changes still to be felt, oldest first
    void feed(bool down);
    void latch();
  };
  static constexpr size_t kSwitches = kKeyCount + kMouseButtons;
  static size_t index(Key key) { return static_cast<size_t>(key); }
  const Switch* mouse_switch(int button) const;

  // One finger's changes fed since the last frame, oldest first.
  struct TouchEvent {
    enum class Kind { Down, Move, Up } kind;
    glm::vec2 at;
    uint64_t order;  // feeding order across all fingers
  };
  [[nodiscard]] bool finger_refused(int id, glm::vec2 pixels, const char* what);
  void latch_fingers();
  void tell(InputFeed::Kind kind, int code, bool down, glm::vec2 at) {
    for (const FeedObserver& o : observers_) o(InputFeed{kind, code, down, at});
  }

  std::array<Switch, kSwitches> switches_{};
  std::vector<Finger> fingers_;
  std::array<std::deque<TouchEvent>, kMaxFingers> touch_pending_{};
  std::array<bool, kMaxFingers> touch_fed_down_{};
  uint64_t next_touch_order_ = 0;
  glm::vec2 mouse_position_{0.0f};
  bool keyboard_present_ = false;
  glm::vec2 fed_mouse_position_{0.0f};
  float wheel_delta_ = 0;
  float fed_wheel_ = 0;
  int screen_width_ = kDefaultScreenWidth;
  int screen_height_ = kDefaultScreenHeight;
  std::vector<FeedObserver> observers_;
};

}  // namespace eng
