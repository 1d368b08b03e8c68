#pragma once
// The autoplay bot: a player program that plays the game through a person's inputs only. It
// looks at what is on screen (the UI's live buttons, the panels shown, the texts) and at the
// scene graph for what a player would perceive, and answers with finger taps on the screen,
// fed between two frames as a touch screen would feed them.
//
// On the menu it walks the screens (Play, the shop, a mode, the arena, a colour, the highest
// unlocked level); in the tutorial it follows the lessons (bot_tutorial.h); in an arena it
// plays the match with the on-screen controls (bot_match.h), closes the panels that stop it
// (settings, pause, the video's notice) and, when the match ends, prints one line (arena,
// level, mode, result, time, coins) and goes on: Next after a win, Restart after a defeat.
// In the window it is an attract mode: the first press of a person's own (a key, a mouse
// button or a finger) takes over.

#include <functional>
#include <ostream>
#include <string>

#include "bot/bot_fingers.h"
#include "bot/bot_match.h"
#include "bot/bot_tutorial.h"
#include "platform/engine/ref.h"
#include "platform/input/input.h"
#include "session/frame_driver.h"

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
  // Plays the frames `frames` drives, from now until it is destroyed.
  Autoplay(std::ostream& out, FrameDriver& frames);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Starts or stops playing (stopping lifts any finger the bot holds down).
  void set_on(bool on);
  bool on() const { return on_; }
  // Plays matches as a person new to the game (bot_match.h), or at full strength.
  void set_novice(bool novice) { match_.set_novice(novice); }
  bool novice() const { return match_.novice(); }
  // In the window: a person's press takes over (the bot stops).
  void set_person_takes_over(bool yes) { takes_over_ = yes; }

  int matches() const { return matches_; }
  int wins() const { return wins_; }
  // Called with each finished match.
  void on_match(std::function<void(const MatchReport&)> f) { on_match_ = std::move(f); }

  // Each launch: the bot watches the input for a person's presses.
  void launched(eng::Engine& engine);
  void before_frame(eng::Engine& engine, float unscaled_dt) override;
  // In the window: a full-screen advert is closed with its close button, a moment after the
  // button shows, as a person does.
  void while_covered(eng::Engine& engine, float real_seconds, AdvertOverGame& advert) override;
  // Seconds a person takes to find a full-screen advert's close button.
  static constexpr float kAdvertSeconds = 1.5f;

  // The bot of this process (one at most), or nullptr.
  static Autoplay* current();

 private:
  bool tap_named(eng::Engine& engine, std::string_view name);
  void play_menu(eng::Engine& engine);
  // Arena panels (the result, settings, pause, notices); true when one of them is up.
  bool answer_panels(eng::Engine& engine);
  void report_result(eng::Engine& engine, bool won);

  std::ostream& out_;
  FrameDriver& frames_;
  bool on_ = false;
  bool takes_over_ = false;
  BotFingers fingers_;
  TutorialPlayer tutorial_;
  MatchPlayer match_;
  int wait_ = 0;           // frames to let pass before the next tap
  float covered_for_ = 0;  // real seconds the close button of the advert on top has shown
  std::string scene_;
  eng::Ref<eng::Object> scene_anchor_;  // a root of the scene played; gone once it unloads
  bool anchored_ = false;
  double arena_seconds_ = 0;
  bool reported_ = false;
  int matches_ = 0;
  int wins_ = 0;
  std::function<void(const MatchReport&)> on_match_;
};

}  // namespace app
