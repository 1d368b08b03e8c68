#pragma once
// The autoplay bot's hand: a few fingers on the touch screen, each kept for one job (a tap, the
// stick, the look pad, the fire button, the crouch button), fed into the launch's Input between
// two frames as a touch screen feeds them. A finger put down, moved or lifted now is felt from
// the next frame on. Points are screen pixels, origin lower-left.

#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"

namespace app {

enum class FingerJob { Tap, Stick, Pad, Fire, Crouch, Sprint };

class BotFingers {
 public:
  // Ids the fingers use: a person's first fingers are 0, 1, ...; the bot keeps to the top ids.
  static constexpr int kFirstId = 4;
  static constexpr int kJobs = 6;

  // True while the bot feeds its own changes (so a watcher of the input can tell them apart).
  bool feeding() const { return feeding_; }

  bool is_down(FingerJob job) const { return fingers_[index(job)].down; }
  glm::vec2 at(FingerJob job) const { return fingers_[index(job)].at; }
  bool any_down() const;

  // The finger moves answer whether the input took them; the bot decides again every frame
  // (a refused finger is tried anew), so its callers may leave the answer.
  // Puts the finger down at `pixels` (a finger already down is lifted first, in the same feed).
  bool put_down(eng::Engine& engine, FingerJob job, glm::vec2 pixels);
  // Moves a finger that is down; a finger that is up is put down there.
  bool move_to(eng::Engine& engine, FingerJob job, glm::vec2 pixels);
  void lift(eng::Engine& engine, FingerJob job);
  void lift_all(eng::Engine& engine);

  // A tap: down now, lifted by tick() after `frames` frames. False while a tap is under way.
  bool tap(eng::Engine& engine, glm::vec2 pixels, int frames = 2);
  bool tapping() const { return is_down(FingerJob::Tap); }

  // The mouse wheel turned by `notches` (a weapon switch), felt in the next frame.
  void wheel(eng::Engine& engine, float notches);

  // Once before each frame: lifts a tap whose time is up. True when a tap was lifted now.
  bool tick(eng::Engine& engine);

  // A new launch: every finger counts as up (the input service is new).
  void forget() { fingers_ = {}; }

 private:
  struct Finger {
    bool down = false;
    glm::vec2 at{0.0f};
    int frames_left = -1;  // a tap's frames still to hold; -1: held until lifted
  };
  static size_t index(FingerJob job) { return static_cast<size_t>(job); }
  static int id(FingerJob job) { return kFirstId + static_cast<int>(job); }
  std::array<Finger, kJobs> fingers_{};
  bool feeding_ = false;
};

}  // namespace app
