#pragma once
// The autoplay bot: a player program that plays the game through a person's inputs only. It
// looks at what is on screen (the UI's live buttons, the panels shown, the texts) and at the
// scene graph for what a player would perceive, and answers with finger taps on the screen,
// fed between two frames as a touch screen would feed them.
//
// On the menu it walks the screens (Play, the shop, a mode, the arena, a colour, the highest
// unlocked level); in an arena it plays the match with whatever controls the arena's screen
// offers and, when the match ends, prints one line (arena, level, mode, result, time, coins)
// and goes on (Next after a win, the menu after a defeat). In the window it is an attract
// mode: the first press of a person's own (a key, a mouse button or a finger) takes over.

#include <functional>
#include <ostream>
#include <string>

#include "app/between_frames.h"
#include "app/modules.h"
#include "platform/input/input.h"

namespace app {

// One finished match, as the bot reports it.
struct MatchReport {
  std::string arena;
  int level = 0;  // 1 to 16
  std::string mode;
  std::string result;  // "won", "lost"
  double seconds = 0;  // of play in the arena
  int coins = 0;       // the wallet after the match
};
std::string report_line(const MatchReport& m);

class Autoplay : public BetweenFrames {
 public:
  explicit Autoplay(std::ostream& out);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Starts or stops playing (stopping lifts any finger the bot holds down).
  void set_on(bool on);
  bool on() const { return on_; }
  // In the window: a person's press takes over (the bot stops).
  void set_person_takes_over(bool yes) { takes_over_ = yes; }

  int matches() const { return matches_; }
  int wins() const { return wins_; }
  // Called with each finished match.
  void on_match(std::function<void(const MatchReport&)> f) { on_match_ = std::move(f); }

  // Each launch: the bot watches the input for a person's presses.
  void launched(eng::Engine& engine);
  void before_frame(eng::Engine& engine, float unscaled_dt) override;

  // The bot of this process (one at most), or nullptr.
  static Autoplay* current();

 private:
  bool tap_named(eng::Engine& engine, std::string_view name);
  void tap_at(eng::Engine& engine, glm::vec2 pixels);
  void play_menu(eng::Engine& engine);
  void play_arena(eng::Engine& engine);
  void play_tutorial(eng::Engine& engine);

  std::ostream& out_;
  bool on_ = false;
  bool takes_over_ = false;
  bool feeding_ = false;     // the changes fed now are the bot's own
  int finger_down_ = -1;     // frames the bot's finger has been down, -1 when up
  glm::vec2 finger_at_{0.0f};
  int wait_ = 0;             // frames to let pass before the next decision
  std::string scene_;
  double arena_seconds_ = 0;
  bool reported_ = false;
  int matches_ = 0;
  int wins_ = 0;
  std::function<void(const MatchReport&)> on_match_;
};

// The `autoplay on|off` command (the bot of the process, made on first use) and the module
// that tells the bot of each launch.
Module autoplay_module();
void add_autoplay_commands(ScenarioCommands& table);

}  // namespace app
