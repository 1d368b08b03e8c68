/*
 * Holds input in two layers: what has been fed so far, and what the current frame shows. Feeding
 * calls check their arguments, update the fed layer and then tell the observers; frame_begin moves
 * the fed layer into the frame layer, which is what the key, mouse and finger queries read. Keys
 * and mouse buttons share one array of switches, while each finger has its own queue of events.
 * The screen size skips the layers and changes at once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace eng {

void Input::Switch::feed(bool down) {
  // Compares with the last fed state, not with held, which may be frames behind. This keeps
  // pending strictly alternating: feeding down, down, up queues only down, up.
  if (down == fed) return;  // no change from what is already on its way
  fed = down;
  pending.push_back(down);
}

void Input::Switch::latch() {
  went_down = false;
  went_up = false;
  if (pending.empty()) return;
  // Takes one change per frame. As pending alternates and starts with the opposite of held, each
  // entry taken is a real edge, so exactly one of went_down and went_up is set.
  held = pending.front();
  pending.pop_front();
  (held ? went_down : went_up) = true;
}

void Input::set_key(Key key, bool down) {
  const size_t i = index(key);
  if (i >= kKeyCount) {
    log_warning("input: key number " + std::to_string(i) + " does not exist; ignored");
    return;
  }
  // The switch drops a repeated state, but the observers are still told of it, so they may see the
  // same key go down twice in a row.
  switches_[i].feed(down);
  tell(InputFeed::Kind::Key, static_cast<int>(i), down, {});
}

void Input::set_mouse_button(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    log_warning("input: mouse button " + std::to_string(button) +
                " does not exist (0 left, 1 right, 2 middle); ignored");
    return;
  }
  // Mouse buttons sit after the keys in switches_: with 47 keys, button 1 is slot 48.
  switches_[kKeyCount + static_cast<size_t>(button)].feed(down);
  tell(InputFeed::Kind::MouseButton, button, down, {});
}

void Input::set_mouse_position(glm::vec2 pixels) {
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    log_warning("input: mouse position is not a finite point; ignored");
    return;
  }
  // Only the last position fed before a frame is kept; the observers still see each one.
  fed_mouse_position_ = pixels;
  tell(InputFeed::Kind::MousePosition, 0, false, pixels);
}

void Input::add_wheel(float delta) {
  if (!std::isfinite(delta)) {
    log_warning("input: wheel movement is not a finite number; ignored");
    return;
  }
  fed_wheel_ += delta;
  tell(InputFeed::Kind::Wheel, 0, false, {delta, 0.0f});
}

void Input::set_screen_size(int width, int height) {
  if (width < 1 || height < 1) {
    log_warning("input: screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused; keeping " +
                std::to_string(screen_width_) + "x" + std::to_string(screen_height_));
    return;
  }
  screen_width_ = width;
  screen_height_ = height;
  tell(InputFeed::Kind::ScreenSize, width, false, {static_cast<float>(width), static_cast<float>(height)});
}

bool Input::key_down(Key key) const { return index(key) < kKeyCount && switches_[index(key)].went_down; }
bool Input::key_held(Key key) const { return index(key) < kKeyCount && switches_[index(key)].held; }
bool Input::key_up(Key key) const { return index(key) < kKeyCount && switches_[index(key)].went_up; }

// Gives null for a button outside the range, which the three queries below turn into false without
// a warning.
const Input::Switch* Input::mouse_switch(int button) const {
  if (button < 0 || button >= kMouseButtons) return nullptr;
  return &switches_[kKeyCount + static_cast<size_t>(button)];
}

bool Input::mouse_down(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->went_down;
}
bool Input::mouse_held(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->held;
}
bool Input::mouse_up(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->went_up;
}

const char* touch_phase_name(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
  }
  return "?";
}

// Returns true when the call must be dropped. Callers run it before anything else, because the id
// indexes the per-finger arrays.
bool Input::finger_refused(int id, glm::vec2 pixels, const char* what) {
  if (id < 0 || id >= kMaxFingers) {
    log_warning("input: finger " + std::to_string(id) + " does not exist (0 to " + std::to_string(kMaxFingers - 1) +
                "); ignored");
    return true;
  }
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    log_warning("input: finger " + std::to_string(id) + " " + what + " at a point that is not finite; ignored");
    return true;
  }
  return false;
}

bool Input::finger_down(int id, glm::vec2 pixels) {
  if (finger_refused(id, pixels, "down")) return false;
  // Checks the fed state rather than the fingers listed this frame, so a finger may lift and land
  // again before the next frame. Each queue therefore keeps the pattern down, moves, up.
  if (touch_fed_down_[static_cast<size_t>(id)]) {
    log_warning("input: finger " + std::to_string(id) + " is already down; ignored");
    return false;
  }
  touch_fed_down_[static_cast<size_t>(id)] = true;
  // The order number is shared by all fingers, so latch_fingers can tell which of several landed
  // first.
  touch_pending_[static_cast<size_t>(id)].push_back({TouchEvent::Kind::Down, pixels, next_touch_order_++});
  tell(InputFeed::Kind::FingerDown, id, true, pixels);
  return true;
}

bool Input::finger_move(int id, glm::vec2 pixels) {
  if (finger_refused(id, pixels, "moved")) return false;
  if (!touch_fed_down_[static_cast<size_t>(id)]) {
    log_warning("input: finger " + std::to_string(id) + " is not down and cannot move; ignored");
    return false;
  }
  touch_pending_[static_cast<size_t>(id)].push_back({TouchEvent::Kind::Move, pixels, next_touch_order_++});
  tell(InputFeed::Kind::FingerMove, id, true, pixels);
  return true;
}

bool Input::finger_up(int id, glm::vec2 pixels) {
  if (finger_refused(id, pixels, "up")) return false;
  if (!touch_fed_down_[static_cast<size_t>(id)]) {
    log_warning("input: finger " + std::to_string(id) + " is not down and cannot be lifted; ignored");
    return false;
  }
  touch_fed_down_[static_cast<size_t>(id)] = false;
  touch_pending_[static_cast<size_t>(id)].push_back({TouchEvent::Kind::Up, pixels, next_touch_order_++});
  tell(InputFeed::Kind::FingerUp, id, false, pixels);
  return true;
}

bool Input::finger_fed_down(int id) const {
  return id >= 0 && id < kMaxFingers && touch_fed_down_[static_cast<size_t>(id)];
}

const Finger* Input::finger(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

// Runs in three steps whose order matters: drop fingers that ended last frame, advance those still
// listed, then add new landings. Dropping first frees the id, so a finger that lifted and touched
// again can be listed anew.
void Input::latch_fingers() {
  // Fingers lifted in the previous frame are gone now.
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
  for (Finger& f : fingers_) {
    // A held finger takes every move fed since, and its lift if one came.
    auto& pending = touch_pending_[static_cast<size_t>(f.id)];
    const glm::vec2 before = f.position;
    f.phase = TouchPhase::Stationary;
    // Stops at the first event that is not a move, so a new touch queued behind a lift stays for a
    // later frame.
    while (!pending.empty() && pending.front().kind == TouchEvent::Kind::Move) {
      f.position = pending.front().at;
      pending.pop_front();
    }
    if (!pending.empty() && pending.front().kind == TouchEvent::Kind::Up) {
      f.position = pending.front().at;
      pending.pop_front();
      f.phase = TouchPhase::Ended;
    } else if (f.position != before) {
      // Compares end points only: a finger that moved away and came back between two frames is
      // Stationary.
      f.phase = TouchPhase::Moved;
    }
    f.delta = f.position - before;
  }
  // Fingers that land, in the order they were put down: down, with the moves that followed;
  // a lift waits for the next frame.
  std::vector<std::pair<uint64_t, int>> landing;
  for (int id = 0; id < kMaxFingers; ++id) {
    const auto& pending = touch_pending_[static_cast<size_t>(id)];
    // A finger still listed, even as Ended, holds back its next landing. Down, up, down fed
    // between two frames shows as Began, Ended, Began over three frames.
    if (!pending.empty() && pending.front().kind == TouchEvent::Kind::Down && !finger(id))
      landing.emplace_back(pending.front().order, id);
  }
  // Pairs sort by order number first, and those are unique, so the id never decides.
  std::sort(landing.begin(), landing.end());
  for (const auto& [order, id] : landing) {
    auto& pending = touch_pending_[static_cast<size_t>(id)];
    Finger f;
    f.id = id;
    f.position = pending.front().at;
    pending.pop_front();
    // Moves after the landing shift the start point and leave delta at zero: down at (10, 10) then
    // a move to (30, 10) gives Began at (30, 10).
    while (!pending.empty() && pending.front().kind == TouchEvent::Kind::Move) {
      f.position = pending.front().at;
      pending.pop_front();
    }
    fingers_.push_back(f);
  }
}

bool Input::back_pressed() const { return key_down(Key::Escape) || key_down(Key::Back); }

void Input::frame_begin(float /*unscaled_dt*/) {
  for (Switch& s : switches_) s.latch();
  mouse_position_ = fed_mouse_position_;
  wheel_delta_ = fed_wheel_;
  // The wheel is an amount per frame and must restart from zero, while the fed mouse position is a
  // state and carries over.
  fed_wheel_ = 0;
  latch_fingers();
}

}  // namespace eng
