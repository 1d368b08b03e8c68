#pragma once
// SDL's game controllers as one pad: every controller plugged in (or attached virtually) is
// opened as it arrives and closed as it goes, and state() merges them - a button is down on
// any, a stick or trigger reads the one pushed furthest - into the GamepadState the touch kit's
// GamepadFeed takes. Needs SDL's game controller subsystem (start() brings it up).

#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "platform/touch_kit/gamepad.h"

namespace frontend {

class GamepadReader {
 public:
  GamepadReader() = default;
  GamepadReader(const GamepadReader&) = delete;
  GamepadReader& operator=(const GamepadReader&) = delete;
  ~GamepadReader();

  // Starts SDL's game controller subsystem and opens the controllers already there; false
  // (and the game plays on without pads) when SDL cannot.
  bool start();
  // Offered every event: controllers arriving and leaving.
  void handle(const SDL_Event& event);
  // The merged state now (SDL_GameControllerUpdate is the caller's event pump).
  eng::GamepadState state() const;
  size_t open_count() const { return pads_.size(); }

 private:
  void open(int device_index);
  std::vector<SDL_GameController*> pads_;
  bool started_ = false;
};

}  // namespace frontend
