#include "bot/autoplay.h"

#include <cstdio>
#include <vector>

#include "bot/bot_screen.h"
#include "names/arena_catalogue.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/store/store.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace app {

namespace {

Autoplay* g_bot = nullptr;

// Frames the bot lets pass after a tap on a screen's button before the next, as a quick person
// would (the screen changes meanwhile).
constexpr int kSettleFrames = 20;

bool shown(eng::Engine& engine, std::string_view name) {
  eng::Object* o = engine.find(name);
  return o && o->active();
}

}  // namespace

std::string report_line(const MatchReport& m) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", m.seconds);
  return "autoplay: match " + m.arena + " level " + std::to_string(m.level) + " mode " +
         (m.mode.empty() ? std::string("-") : m.mode) + ": " + m.result + " in " + seconds + " s, coins " +
         std::to_string(m.coins);
}

Autoplay::Autoplay(std::ostream& out, FrameDriver& frames) : out_(out), frames_(frames) {
  g_bot = this;
  frames_.join(*this);
}

Autoplay::~Autoplay() {
  frames_.leave(*this);
  if (g_bot == this) g_bot = nullptr;
}

Autoplay* Autoplay::current() { return g_bot; }

void Autoplay::set_on(bool on) {
  if (on_ == on) return;
  on_ = on;
  if (on) eng::log_info("autoplay: the bot plays");
  if (!on) eng::log_info("autoplay: the bot gives the controls back");
  if (!on)
    if (eng::Engine* e = eng::Engine::current()) fingers_.lift_all(*e);
}

void Autoplay::launched(eng::Engine& engine) {
  fingers_.forget();
  wait_ = 0;
  scene_.clear();
  anchored_ = false;
  if (eng::Input* input = engine.service<eng::Input>())
    input->add_feed_observer([this](const eng::InputFeed& f) {
      using Kind = eng::InputFeed::Kind;
      if (fingers_.feeding() || !on_ || !takes_over_) return;
      const bool press =
          (f.kind == Kind::Key && f.down) || (f.kind == Kind::MouseButton && f.down) || f.kind == Kind::FingerDown;
      if (!press) return;
      eng::log_info("autoplay: a person takes over");
      set_on(false);
    });
}

// Taps the live button of that name where a person sees it: the centre of its rectangle, when
// nothing else on screen lies over that point.
bool Autoplay::tap_named(eng::Engine& engine, std::string_view name) {
  if (fingers_.tapping()) return false;
  const auto at = button_point(engine, name);
  return at && fingers_.tap(engine, *at);
}

void Autoplay::play_menu(eng::Engine& engine) {
  // The screens of the menu, from the innermost out: the first control found on screen is
  // the one a player in a hurry presses.
  // The highest level the player has unlocked (its lock is not shown).
  for (int level = game::names::kLevelsPerArena; level >= 1; --level) {
    const std::string lock = game::names::kLockedLevelPrefix + std::to_string(level);
    eng::Object* l = engine.find(lock);
    if (l && l->active()) continue;
    if (tap_named(engine, game::names::kLevelButtonPrefix + std::to_string(level))) return;
  }
  static const char* kOrder[] = {
      // Pop-ups first: they lie over everything else.
      "CloseDialogue",
      "No",
      "shopWatchClose",
      // The paint colour, then on to the levels.
      game::names::kPlayLevelButton,
      // A game mode.
      game::names::kArcadeMode,
      // The shop's way on to the modes.
      game::names::kModeSelectionButton,
      // The main menu and the arena screen.
      game::names::kPlayButton,
  };
  for (const char* name : kOrder)
    if (tap_named(engine, name)) return;
}

void Autoplay::report_result(eng::Engine& engine, bool won) {
  MatchReport m;
  m.arena = scene_;
  const eng::Store* store = engine.service<eng::Store>();
  // The level the panel shows was the one played; the store already names the next after a win.
  m.level = store ? store->get_int(game::keys::kSelectLevel) + (won ? 0 : 1) : 0;
  m.mode = eng::statics().has(game::names::kModeStatic)
               ? eng::statics().read(game::names::kModeStatic).get<std::string>()
               : "";
  m.result = won ? "won" : "lost";
  m.seconds = arena_seconds_;
  m.coins = store ? store->get_int(game::keys::kTotalCoins) : 0;
  ++matches_;
  if (won) ++wins_;
  out_ << report_line(m) << std::endl;
  eng::log_info(report_line(m));
  if (on_match_) on_match_(m);
}

bool Autoplay::answer_panels(eng::Engine& engine) {
  const bool arena = game::catalogue::is_arena_scene(scene_);
  const bool won = arena && shown(engine, game::names::kMissionCompletePanel);
  const bool lost = arena && shown(engine, game::names::kGameOverPanel);
  if ((won || lost) && !reported_) {
    reported_ = true;
    match_.let_go(engine, fingers_);
    report_result(engine, won);
  }
  // A tap answers one panel at a time, the screen settling in between.
  const bool can_tap = wait_ == 0 && !fingers_.tapping();
  if (won || lost) {
    if (can_tap) {
      // The video's notice over the result first; then on to the next level, or the same again.
      if (!tap_named(engine, game::names::kCloseButton))
        tap_named(engine, won ? game::names::kNextButton : game::names::kRestartButton);
    }
    return true;
  }
  // Panels that stop the play: the first-visit settings, the pause panel, the video's notice.
  const bool settings = [&] {
    for (eng::Object* o : engine.find_all_named(game::names::kSettingPanel))
      if (o->active() && !o->get<eng::ButtonWidget>()) return true;
    return false;
  }();
  const bool paused = shown(engine, game::names::kPausePanel);
  const bool notice = shown(engine, game::names::kCongratulationPanel);
  if (!(settings || paused || notice)) return false;
  match_.let_go(engine, fingers_);
  if (can_tap) {
    if (settings)
      tap_named(engine, game::names::kCloseSettingButton);
    else if (paused)
      tap_named(engine, game::names::kResumeButton);
    else
      tap_named(engine, game::names::kCloseButton);
  }
  return true;
}

void Autoplay::before_frame(eng::Engine& engine, float unscaled_dt) {
  if (!on_) return;
  if (engine.scene_name() != scene_ || (anchored_ && !scene_anchor_)) {
    // A new scene (or the same one loaded again): every finger off the old one's controls.
    fingers_.lift_all(engine);
    scene_ = engine.scene_name();
    scene_anchor_ = nullptr;
    for (eng::Object* root : engine.roots())
      if (!root->keeps_across_loads() && !root->removal_pending()) {
        scene_anchor_ = root;
        break;
      }
    anchored_ = static_cast<bool>(scene_anchor_);
    arena_seconds_ = 0;
    reported_ = false;
    wait_ = kSettleFrames;
    tutorial_.reset();
    match_.reset();
  }
  arena_seconds_ += unscaled_dt;
  if (fingers_.tick(engine)) wait_ = kSettleFrames;
  if (wait_ > 0) --wait_;
  const bool playing = game::catalogue::is_arena_scene(scene_) || scene_ == game::names::kTutorialScene;
  if (playing && answer_panels(engine)) return;
  if (game::catalogue::is_arena_scene(scene_)) {
    // The first frames of a scene pass before the bot plays, as a person takes the screen in.
    if (arena_seconds_ < kSettleFrames / 60.0) return;
    if (engine.time().scale() > 0.0f) match_.step(engine, fingers_, unscaled_dt);
    return;
  }
  if (wait_ > 0 || fingers_.tapping()) return;
  if (playing)
    tutorial_.step(engine, fingers_, unscaled_dt);
  else
    play_menu(engine);
}

void Autoplay::while_covered(eng::Engine&, float real_seconds, AdvertOverGame& advert) {
  if (!on_) return;
  const std::optional<glm::vec2> close = advert.close_button();
  if (!close) {
    covered_for_ = 0;  // a video plays to its end
    return;
  }
  covered_for_ += real_seconds;
  if (covered_for_ < kAdvertSeconds) return;
  covered_for_ = 0;
  eng::log_info("autoplay: closes the full-screen advert");
  advert.tap(*close);
}

}  // namespace app
