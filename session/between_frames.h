#pragma once
// Work done between two frames by whoever drives the frames (the scenario runner, the window):
// a player program feeds its input before a frame, as a person's touches arrive between two
// frames; a recorder writes each played frame down after it, once the frame's removals are
// done. Participants join the session's FrameDriver (frame_driver.h).

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine/engine.h"

namespace app {

// A full-screen advert over the game, as a player sees it in the window: the game stands still
// behind it and only the advert takes presses.
class AdvertOverGame {
 public:
  virtual ~AdvertOverGame() = default;
  // The centre of its close button once it shows (pixels, origin lower-left).
  virtual std::optional<glm::vec2> close_button() const = 0;
  // A finger's tap at that point of the screen.
  virtual void tap(glm::vec2 pixels) = 0;
};

class BetweenFrames {
 public:
  virtual ~BetweenFrames() = default;
  // Before the frame of `unscaled_dt` is played (its input is felt in that frame).
  virtual void before_frame(eng::Engine& /*engine*/, float /*unscaled_dt*/) {}
  // After the frame was played.
  virtual void after_frame(eng::Engine& /*engine*/, float /*unscaled_dt*/) {}
  // The application's pause report went out (the game stands behind a full-screen advert).
  virtual void paused(bool /*paused*/) {}
  // Real time passed while a full-screen advert covered the game (no frame was played).
  virtual void while_covered(eng::Engine& /*engine*/, float /*real_seconds*/, AdvertOverGame& /*advert*/) {}
  // A scenario script's command `name` (the whole line as `text`) starts, or has `ended`.
  virtual void script_command(std::string_view /*name*/, std::string_view /*text*/, bool /*ended*/) {}
};

}  // namespace app
