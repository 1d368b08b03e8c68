/*
 * Turns SDL events into calls on eng::Input and remembers which keys, buttons and fingers are
 * down. feed() converts positions to input pixels through PointerSpace and passes them to move(),
 * press() or touch(). A key or button press taken by a catcher is not recorded, and a finger is
 * marked as caught, so the release is dropped too. The same records let release_all() lift just
 * what the game still holds.
 */
#include "frontend/input_feed.h"

#include <algorithm>

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "frontend/key_map.h"

namespace frontend {

glm::vec2 PointerSpace::from_points(float x, float y) const {
  // Points and pixels differ on high-density screens, and the max avoids dividing by a window size
  // of 0. With 1280x720 points and 2560x1440 pixels the scale is 2, so point (100, 20) becomes
  // (200, 1400).
  const glm::vec2 scale = glm::vec2(pixels) / glm::max(glm::vec2(window_points), glm::vec2(1.0f));
  return {x * scale.x, static_cast<float>(pixels.y) - y * scale.y};
}

glm::vec2 PointerSpace::from_fractions(float x, float y) const {
  return {x * static_cast<float>(pixels.x), (1.0f - y) * static_cast<float>(pixels.y)};
}

namespace {
// SDL's button numbers to the engine's: 0 left, 1 right, 2 middle; -1 for the others.
int engine_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

void InputFeed::move(glm::vec2 at, bool touch, eng::Input& input) {
  pointer_ = at;
  pointer_is_touch_ = touch;
  pointer_seen_ = true;
  input.set_mouse_position(at);
}

void InputFeed::press(int button, bool down, glm::vec2 at, eng::Input& input) {
  if (button < 0 || button >= eng::Input::kMouseButtons) return;
  if (down) {
    if (fed_down_[static_cast<size_t>(button)]) return;
    // Returning before fed_down_ is set means the later release finds nothing held, so the game
    // sees neither half of a caught press.
    if (press_catcher_ && press_catcher_(at)) return;
    fed_down_[static_cast<size_t>(button)] = true;
    input.set_mouse_button(button, true);
  } else {
    if (!fed_down_[static_cast<size_t>(button)]) return;
    fed_down_[static_cast<size_t>(button)] = false;
    input.set_mouse_button(button, false);
  }
}

void InputFeed::touch(Uint32 type, SDL_FingerID sdl_id, glm::vec2 at, eng::Input& input) {
  auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const HeldFinger& f) { return f.sdl_id == sdl_id; });
  if (type == SDL_FINGERDOWN) {
    if (held != fingers_.end()) return;
    // With ids 0 and 2 held, a new finger gets 1.
    int id = 0;  // the smallest id no held finger uses
    while (id < eng::Input::kMaxFingers &&
           std::any_of(fingers_.begin(), fingers_.end(), [&](const HeldFinger& f) { return f.id == id; }))
      ++id;
    if (id == eng::Input::kMaxFingers) return;  // more fingers than the game follows
    const bool caught = press_catcher_ && press_catcher_(at);
    // A caught finger is stored too: it takes up an id, and its moves and lift can then be
    // recognised and kept from the game.
    fingers_.push_back({sdl_id, id, caught});
    pointer_ = at;
    pointer_is_touch_ = true;
    pointer_seen_ = true;
    if (!caught) static_cast<void>(input.finger_down(id, at));  // a refusal is logged by input
    return;
  }
  if (held == fingers_.end()) return;
  pointer_ = at;
  pointer_is_touch_ = true;
  if (!held->caught) {
    // A finger this feed holds is one the input knows; a refusal is the input's to log.
    const bool taken = type == SDL_FINGERUP ? input.finger_up(held->id, at) : input.finger_move(held->id, at);
    static_cast<void>(taken);
  }
  // Erased last, because held points into fingers_ and is read above.
  if (type == SDL_FINGERUP) fingers_.erase(held);
}

void InputFeed::feed(const SDL_Event& e, eng::Input& input, const PointerSpace& space) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const std::optional<eng::Key> key = engine_key(e.key.keysym.sym, e.key.keysym.scancode);
      if (!key) return;
      const bool down = e.type == SDL_KEYDOWN;
      if (down) {
        if (held_keys_.count(*key)) return;
        // A caught key never enters held_keys_, so its release erases nothing and is not fed.
        if (key_catcher_ && key_catcher_(*key)) return;
        held_keys_.insert(*key);
        input.set_key(*key, true);
      } else if (held_keys_.erase(*key)) {
        input.set_key(*key, false);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers are fed as fingers
      move(space.from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), false, input);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const glm::vec2 at = space.from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The move goes first, so the input already has the pointer's place when the button changes.
      move(at, false, input);
      press(engine_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, at, input);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = static_cast<float>(e.wheel.y);
      // A flipped wheel reports the opposite sign; this turns it back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0.0f) input.add_wheel(notches);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      touch(e.type, e.tfinger.fingerId, space.from_fractions(e.tfinger.x, e.tfinger.y), input);
      return;
    default:
      return;
  }
}

void InputFeed::release_all(eng::Input& input) {
  for (eng::Key key : held_keys_) input.set_key(key, false);
  held_keys_.clear();
  for (int b = 0; b < eng::Input::kMouseButtons; ++b)
    if (fed_down_[static_cast<size_t>(b)]) {
      fed_down_[static_cast<size_t>(b)] = false;
      input.set_mouse_button(b, false);
    }
  // Caught fingers were never put down in the input, so only the others are lifted. No event
  // supplies a position here, so the last pointer position serves for each.
  for (const HeldFinger& f : fingers_)
    if (!f.caught) static_cast<void>(input.finger_up(f.id, pointer_));  // a refusal is logged by input
  fingers_.clear();
}

// pointer_ keeps its old value; pointer_seen_ being false tells that it no longer counts.
void InputFeed::forget() {
  held_keys_.clear();
  fed_down_ = {};
  fingers_.clear();
  pointer_seen_ = false;
}

}  // namespace frontend
