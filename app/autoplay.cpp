#include "app/autoplay.h"

#include <cstdio>
#include <vector>

#include "app/scenario_runner.h"
#include "common/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/store/store.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace app {

namespace {

Autoplay* g_bot = nullptr;

// The bot's one finger (a person's first finger is 0; the bot keeps clear of it).
constexpr int kFinger = 9;
// Frames a tap is held, and frames the bot lets pass after one, as a quick person would.
constexpr int kTapFrames = 2;
constexpr int kSettleFrames = 20;

bool is_arena(const std::string& scene) { return scene.starts_with("PaintballArea"); }

}  // namespace

std::string report_line(const MatchReport& m) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", m.seconds);
  return "autoplay: match " + m.arena + " level " + std::to_string(m.level) + " mode " +
         (m.mode.empty() ? std::string("-") : m.mode) + ": " + m.result + " in " + seconds + " s, coins " +
         std::to_string(m.coins);
}

Autoplay::Autoplay(std::ostream& out) : out_(out) {
  g_bot = this;
  join_between_frames(*this);
}

Autoplay::~Autoplay() {
  leave_between_frames(*this);
  if (g_bot == this) g_bot = nullptr;
}

Autoplay* Autoplay::current() { return g_bot; }

void Autoplay::set_on(bool on) {
  if (on_ == on) return;
  on_ = on;
  if (on) eng::log_info("autoplay: the bot plays");
  if (!on) eng::log_info("autoplay: the bot gives the controls back");
  if (!on && finger_down_ >= 0) {
    if (eng::Engine* e = eng::Engine::current())
      if (eng::Input* input = e->service<eng::Input>()) {
        feeding_ = true;
        input->finger_up(kFinger, finger_at_);
        feeding_ = false;
      }
    finger_down_ = -1;
  }
}

void Autoplay::launched(eng::Engine& engine) {
  finger_down_ = -1;
  wait_ = 0;
  scene_.clear();
  if (eng::Input* input = engine.service<eng::Input>())
    input->add_feed_observer([this](const eng::InputFeed& f) {
      using Kind = eng::InputFeed::Kind;
      if (feeding_ || !on_ || !takes_over_) return;
      const bool press = (f.kind == Kind::Key && f.down) || (f.kind == Kind::MouseButton && f.down) ||
                         f.kind == Kind::FingerDown;
      if (!press) return;
      eng::log_info("autoplay: a person takes over");
      set_on(false);
    });
}

void Autoplay::tap_at(eng::Engine& engine, glm::vec2 pixels) {
  eng::Input* input = engine.service<eng::Input>();
  if (!input || finger_down_ >= 0) return;
  feeding_ = true;
  if (input->finger_down(kFinger, pixels)) {
    finger_down_ = 0;
    finger_at_ = pixels;
  }
  feeding_ = false;
}

// Taps the live button of that name where a person sees it: the centre of its rectangle, when
// nothing else on screen lies over that point.
bool Autoplay::tap_named(eng::Engine& engine, std::string_view name) {
  eng::UiSystem* ui = engine.service<eng::UiSystem>();
  if (!ui) return false;
  for (eng::Object* o : engine.find_all_named(name)) {
    if (!o->active()) continue;
    auto* button = o->get<eng::ButtonWidget>();
    if (!button || !button->enabled() || !button->interactable) continue;
    const auto rect = ui->screen_rect(*o);
    if (!rect) continue;
    const glm::vec2 at = rect->center();
    if (ui->hit_test(at) != button) continue;
    tap_at(engine, at);
    return true;
  }
  return false;
}

void Autoplay::play_menu(eng::Engine& engine) {
  // The screens of the menu, from the innermost out: the first control found on screen is
  // the one a player in a hurry presses.
  const eng::Store* store = engine.service<eng::Store>();
  // The highest level the player has unlocked (its lock is not shown).
  for (int level = 16; level >= 1; --level) {
    const std::string lock = "Locked" + std::to_string(level);
    eng::Object* l = engine.find(lock);
    if (l && l->active()) continue;
    if (tap_named(engine, "LevelSelection" + std::to_string(level))) return;
  }
  (void)store;
  static const char* kOrder[] = {
      // Pop-ups first: they lie over everything else.
      "CloseDialogue", "No", "shopWatchClose",
      // The paint colour, then on to the levels.
      "PlayLevel",
      // A game mode.
      "ArcadeMode",
      // The shop's way on to the modes.
      "ModeSelection",
      // The main menu and the arena screen.
      "Play",
  };
  for (const char* name : kOrder)
    if (tap_named(engine, name)) return;
}

void Autoplay::play_tutorial(eng::Engine& engine) {
  // The lessons wait for the control their text names; the bot presses the one on screen.
  for (const char* name : {"Next", "Skip", "Continue", "Ok", "OK", "Yes", "Play"})
    if (tap_named(engine, name)) return;
}

void Autoplay::play_arena(eng::Engine& engine) {
  eng::Object* won = engine.find("MissionCompletePanel");
  eng::Object* lost = engine.find("GameOverPanel");
  if ((won || lost) && !reported_) {
    reported_ = true;
    MatchReport m;
    m.arena = scene_;
    const eng::Store* store = engine.service<eng::Store>();
    // The level the panel shows was the one played; the store already names the next after a win.
    m.level = store ? store->get_int(game::keys::kSelectLevel) + (won ? 0 : 1) : 0;
    m.mode = eng::statics().has("WeaponCaches.game_ModeSelected")
                 ? eng::statics().read("WeaponCaches.game_ModeSelected").get<std::string>()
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
  if (won && tap_named(engine, "Next")) return;
  if (lost && (tap_named(engine, "Menu") || tap_named(engine, "Home") || tap_named(engine, "Retry"))) return;
  for (const char* name : {"CloseDialogue", "No"})
    if (tap_named(engine, name)) return;
}

void Autoplay::before_frame(eng::Engine& engine, float unscaled_dt) {
  if (!on_) return;
  if (engine.scene_name() != scene_) {
    scene_ = engine.scene_name();
    arena_seconds_ = 0;
    reported_ = false;
    wait_ = kSettleFrames;
  }
  arena_seconds_ += unscaled_dt;
  if (finger_down_ >= 0) {
    if (++finger_down_ >= kTapFrames) {
      if (eng::Input* input = engine.service<eng::Input>()) {
        feeding_ = true;
        input->finger_up(kFinger, finger_at_);
        feeding_ = false;
      }
      finger_down_ = -1;
      wait_ = kSettleFrames;
    }
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (is_arena(scene_))
    play_arena(engine);
  else if (scene_ == "tutorial")
    play_tutorial(engine);
  else
    play_menu(engine);
}

Module autoplay_module() {
  return {"autoplay", nullptr,
          [](eng::Engine& engine) {
            if (Autoplay* bot = Autoplay::current()) bot->launched(engine);
          },
          add_autoplay_commands};
}

void add_autoplay_commands(ScenarioCommands& t) {
  t.add(CommandEntry{"autoplay", "autoplay on|off", true,
                     syntax::shape(1, 1, "autoplay on|off",
                                   {[](const Token& k) { return syntax::one_of(k, {"on", "off"}, "autoplay"); }}),
                     [](ScenarioRunner& r, const Args& a) -> std::string {
                       Autoplay* bot = Autoplay::current();
                       if (!bot) {
                         auto made = std::make_shared<Autoplay>(r.out());
                         bot = made.get();
                         r.keep_for_run(std::move(made));
                         bot->launched(r.engine());
                       }
                       bot->set_on(a[0].text == "on");
                       return {};
                     }});
}

}  // namespace app
