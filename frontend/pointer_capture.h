#pragma once
// The mouse in a match, as a desktop shooter has it: a left click into the 3D view of a scene
// played with the touch controls (anywhere but on a button or the stick; the look pad's half
// too) captures the pointer (hidden, held in the window, SDL's relative mode) and does nothing
// else - it fires nothing. From then on the mouse's motion turns the view as a drag on the
// look pad does (VirtualControls::look_with_pointer) and its buttons fire and zoom wherever it
// is, the game seeing the pointer at the middle of the screen. Escape releases it, and so does anything that stops the
// play: a panel over the middle of the screen (pause, game over, a won match), the game standing still, an advert over
// the game, the window in the background, a scene without the controls.

#include <SDL2/SDL_events.h>
#include <glm/glm.hpp>

namespace eng {
class Engine;
}

namespace frontend {

struct PointerSpace;

class PointerCapture {
 public:
  // Offered each event before it is fed to the game; true when the capture used it up (mouse
  // motion while captured, which turns the view instead of moving a pointer).
  bool handle(const SDL_Event& event, eng::Engine& engine, const PointerSpace& space, bool advert_up);
  // After the events of a frame: lets go when the play has stopped; while captured, keeps the
  // game's pointer at the middle of the screen.
  void update(eng::Engine& engine, const PointerSpace& space, bool advert_up, bool background);
  void release(eng::Engine& engine);
  bool captured() const { return captured_; }

 private:
  void capture(eng::Engine& engine);
  bool captured_ = false;
  int settling_pumps_ = 0;  // frames of events whose motion is the capture's own warp
  bool lock_seen_ = false;  // a browser has granted the pointer lock since the capture
};

}  // namespace frontend
