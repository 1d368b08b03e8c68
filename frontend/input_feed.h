#pragma once
// Feeds the desktop's keyboard, mouse and touch events into the engine's input state: keys by
// key_map.h, the mouse in input pixels (origin lower-left, y up, so SDL's y is flipped), and
// every finger on a touch screen as a finger of its own (the smallest free id, in input
// pixels). Presses that land on an advert on screen go to the advert instead and never reach
// the game, nor do that finger's moves and lift.

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <SDL2/SDL_events.h>
#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace frontend {

// The window in SDL's units (points, origin top-left) and in drawn pixels.
struct PointerSpace {
  glm::ivec2 window_points{1280, 720};
  glm::ivec2 pixels{1280, 720};
  // A window point (SDL mouse coordinates) in input pixels, origin lower-left.
  glm::vec2 from_points(float x, float y) const;
  // A touch position (fractions 0..1 of the window, origin top-left) in input pixels.
  glm::vec2 from_fractions(float x, float y) const;
};

class InputFeed {
 public:
  // Offered every press (left, right or middle button, or a finger) before the game: true
  // when an advert on screen took it. The release of a press taken so is not fed either.
  using PressCatcher = std::function<bool(glm::vec2 pixels)>;
  // Offered every key going down before the game: true when an advert took it (the back key
  // closing an interstitial).
  using KeyCatcher = std::function<bool(eng::Key key)>;

  void set_press_catcher(PressCatcher catcher) { press_catcher_ = std::move(catcher); }
  void set_key_catcher(KeyCatcher catcher) { key_catcher_ = std::move(catcher); }

  // Feeds one SDL event; events that are not input are ignored.
  void feed(const SDL_Event& event, eng::Input& input, const PointerSpace& space);
  // Lets go of every key and button the game holds (the window lost the focus).
  void release_all(eng::Input& input);
  // A new launch with a fresh input state: forgets what was held without feeding anything.
  void forget();

  // The pointer in input pixels, and whether it was last moved by a finger.
  glm::vec2 pointer() const { return pointer_; }
  bool pointer_is_touch() const { return pointer_is_touch_; }
  // Whether the mouse or a finger has been over the window at all since the launch.
  bool pointer_seen() const { return pointer_seen_; }
  // Whether the game holds the left button, or a finger, down (fed and not yet released).
  bool left_held() const {
    return fed_down_[0] || std::any_of(fingers_.begin(), fingers_.end(), [](const HeldFinger& f) { return !f.caught; });
  }

 private:
  void press(int button, bool down, glm::vec2 at, eng::Input& input);
  void move(glm::vec2 at, bool touch, eng::Input& input);
  void touch(Uint32 type, SDL_FingerID sdl_id, glm::vec2 at, eng::Input& input);

  struct HeldFinger {
    SDL_FingerID sdl_id;
    int id;       // the game's finger id
    bool caught;  // an advert took its press; nothing of it is fed
  };
  PressCatcher press_catcher_;
  KeyCatcher key_catcher_;
  std::array<bool, eng::Input::kMouseButtons> fed_down_{};
  std::set<eng::Key> held_keys_;
  std::vector<HeldFinger> fingers_;
  glm::vec2 pointer_{0.0f};
  bool pointer_is_touch_ = false;
  bool pointer_seen_ = false;
};

}  // namespace frontend
