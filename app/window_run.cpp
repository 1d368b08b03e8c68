#include "app/window_run.h"

#include <cstdio>
#include <optional>
#include <set>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/stack.h>
#endif

#include "app/paintball_main.h"
#include "app/screenshot_path.h"
#include "names/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/touch_kit/touch_control.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"

#ifdef __EMSCRIPTEN__
EM_JS(void, paintball_keep_stack, (uintptr_t below), { Module['paintballKeptStack'] = below; });

namespace {
// The game the page plays, while it plays.
app::GameSession* g_page_session = nullptr;
}  // namespace

// The page is going away or out of sight (web/browser_host.js calls this before it copies the
// data folder to the browser's storage): every write of the store goes into its database
// file now. 1 when the file holds all of them.
extern "C" EMSCRIPTEN_KEEPALIVE int paintball_save_now() {
  if (!g_page_session || !g_page_session->running()) return 1;
  auto* store = g_page_session->engine().service<eng::Store>();
  return !store || store->save_now() ? 1 : 0;
}
#endif

namespace app {

namespace {

using frontend::Display;

// The display the window run has open, or nullptr (headless).
Display* g_display = nullptr;

// Watch mode: each frame the scenario runner plays is drawn and shown, at the game's frame
// rate, from the end of the engine's frame step.
class WatchedFrames : public eng::System {
 public:
  WatchedFrames(eng::Engine& engine, Display& display) : engine_(engine), display_(display) {}

  void frame_step(float) override {
    display_.start_frame();
    if (!display_.pump(engine_)) engine_.application().quit();
    display_.feed_audio(engine_);
    const frontend::WindowOptions& o = display_.options();
    if (!o.screenshot.empty() && !taken_ && engine_.time().unscaled_time() + 1e-6 >= o.after) {
      taken_ = true;
      std::string error;
      if (display_.take_picture(engine_, o.screenshot, error)) {
        eng::log_info("window: picture written to " + o.screenshot);
      } else {
        eng::log_warning("window: " + error);
      }
      engine_.application().quit();
      return;
    }
    display_.draw(engine_);
    display_.present();
    display_.finish_frame(engine_);
  }

  bool taken() const { return taken_; }

 private:
  eng::Engine& engine_;
  Display& display_;
  bool taken_ = false;
};

void connect_display(eng::Engine& engine) {
  if (!g_display) return;
  g_display->attach(engine);
  if (g_display->mode() == Display::Mode::Watch) engine.install_system<WatchedFrames>(engine, *g_display);
}

void add_screenshot_command(ScenarioCommands& table) {
  CommandAction action = [](ScenarioRunner& r, const Args& a) -> std::string {
    if (!g_display) return not_available("window", "a headless run has no window to take a picture of");
    std::string error;
    const auto file = screenshot_destination(r.file(), r.data_dir(), a[0].text, error);
    if (!file) return error;
    if (!g_display->take_picture(r.engine(), file->string(), error)) return error;
    r.out() << "screenshot: " << a[0].text << std::endl;
    return {};
  };
  if (table.command("screenshot")) {
    table.provide_known("screenshot", std::move(action));
    return;
  }
  table.begin_group("inspecting");
  table.add(CommandEntry{"screenshot", "screenshot FILE",
                         "save a PNG of the window under the script's folder (window only)", true,
                         syntax::shape(1, 1, "screenshot FILE"), std::move(action)});
}

// The advert over the game as the window shows it, for a player program (the bot).
class AdvertOnDisplay : public AdvertOverGame {
 public:
  explicit AdvertOnDisplay(Display& display) : display_(display) {}
  std::optional<glm::vec2> close_button() const override { return display_.advert_close_button(); }
  void tap(glm::vec2 pixels) override { display_.press_advert(pixels); }

 private:
  Display& display_;
};

#ifdef __EMSCRIPTEN__
// What a page's automation (and a developer at the console) reads of the game: one console
// line whenever it changes - the scene, the canvas in pixels, the saved tutorial steps and
// coins, whether a keyboard is expected, each button on screen at its centre, the on-screen controls' rectangles and a
// full-screen advert's close button (pixels, origin lower-left).
class StateLines {
 public:
  void frame(eng::Engine& engine, const Display& display) {
    const glm::ivec2 pixels = display.pixels();
    std::string line = "state: {\"scene\":\"" + engine.scene_name() + "\",\"pixels\":[" + std::to_string(pixels.x) +
                       "," + std::to_string(pixels.y) + "]";
    if (const auto* store = engine.service<eng::Store>()) {
      line += ",\"coins\":" + std::to_string(store->get_int(game::keys::kTotalCoins)) + ",\"tutorial\":[";
      bool first = true;
      for (const char* step : game::keys::kTutorialSteps)
        if (store->get_string(step) == game::keys::kStepDone) {
          line += std::string(first ? "" : ",") + "\"" + step + "\"";
          first = false;
        }
      line += "]";
    }
    // Whether the buttons show their keyboard keys (a phone has no keyboard).
    if (const auto* input = engine.service<eng::Input>())
      line += std::string(",\"keyboard\":") + (input->keyboard_present() ? "true" : "false");
    line += ",\"buttons\":{";
    if (const auto* ui = engine.service<eng::UiSystem>()) {
      std::set<std::string> seen;
      for (const eng::UiSystem::DrawItem& item : ui->draw_list()) {
        const glm::vec2 centre = (item.rect.min + item.rect.max) * 0.5f;
        const eng::ButtonWidget* button = ui->hit_test(centre);
        if (!button || &button->object() != &item.graphic->object() || !button->interactable) continue;
        const std::string name = eng::printable(button->object().name(), 60);
        if (!seen.insert(name).second) continue;
        line += std::string(seen.size() == 1 ? "" : ",") + "\"" + name + "\":[" +
                std::to_string(static_cast<int>(centre.x)) + "," + std::to_string(static_cast<int>(centre.y)) + "]";
      }
    }
    line += "}";
    // The on-screen controls fingers work (the stick, the look pad, the touch buttons), each
    // as its rectangle: min x, min y, max x, max y.
    line += ",\"controls\":{";
    if (const auto* controls = engine.service<eng::VirtualControls>()) {
      std::set<std::string> seen;
      for (const eng::TouchControl* control : controls->controls()) {
        const std::optional<eng::UiRect> rect = control->screen_rect();
        const std::string name = eng::printable(control->object().name(), 60);
        if (!rect || !seen.insert(name).second) continue;
        line += std::string(seen.size() == 1 ? "" : ",") + "\"" + name + "\":[" +
                std::to_string(static_cast<int>(rect->min.x)) + "," + std::to_string(static_cast<int>(rect->min.y)) +
                "," + std::to_string(static_cast<int>(rect->max.x)) + "," +
                std::to_string(static_cast<int>(rect->max.y)) + "]";
      }
    }
    line += "}";
    if (const std::optional<glm::vec2> close = display.advert_close_button())
      line += ",\"advert_close\":[" + std::to_string(static_cast<int>(close->x)) + "," +
              std::to_string(static_cast<int>(close->y)) + "]";
    line += "}";
    if (line == last_) return;
    last_ = line;
    eng::log_info(line);
  }

 private:
  std::string last_;
};
#endif

// A person plays: one frame per call, at the target rate with real frame times, until the
// window closes or the game quits. The desktop calls it in a loop; a browser once for each
// frame it shows, so nothing ever waits inside.
class PlayedFrames {
 public:
  PlayedFrames(Display& display, const WindowLaunch& run) : display_(display), run_(run) {}

  // The exit code once the run is over; nothing while it goes on.
  std::optional<int> step() {
    eng::Engine& engine = run_.session.engine();
    const frontend::WindowOptions& o = display_.options();
    if (!display_.pump(engine)) return 0;
    if (display_.in_background()) {
      display_.wait_in_background();
      return std::nullopt;
    }
    const float dt = display_.start_frame();
    display_.advance_adverts(dt);
    if (display_.advert_covers_game() != covered_) {
      covered_ = !covered_;
      run_.session.frames().report_pause(engine, covered_);
    }
    // Behind a full-screen advert the game stands still, as it does on a phone; the bot (in
    // attract mode) sees the advert and closes it.
    if (!covered_) {
      run_.session.frames().play_frame(engine, dt);
    } else {
      AdvertOnDisplay advert(display_);
      run_.session.frames().pass_covered_time(engine, dt, advert);
    }
    if (engine.application().quit_requested()) return 0;
    display_.feed_audio(engine);
    if (!o.screenshot.empty() && engine.time().unscaled_time() + 1e-6 >= o.after) {
      std::string why;
      if (!display_.take_picture(engine, o.screenshot, why)) {
        run_.err << "paintball: " << why << "\n";
        return 1;
      }
      run_.out << "window: picture written to " << o.screenshot << std::endl;
      return 0;
    }
    display_.draw(engine);
    display_.present();
    display_.finish_frame(engine);
#ifdef __EMSCRIPTEN__
    state_.frame(engine, display_);
#endif
    return std::nullopt;
  }

 private:
  Display& display_;
  const WindowLaunch& run_;
  bool covered_ = false;
#ifdef __EMSCRIPTEN__
  StateLines state_;
#endif
};

// What a person's run ends with, whichever way its frames were driven.
int end_run(Display& display, const WindowLaunch& run, int code) {
  display.print_summary(run.out);
  run.session.end_launch();  // before the window goes: the launch holds hooks into it
  g_display = nullptr;
#ifdef __EMSCRIPTEN__
  g_page_session = nullptr;
#endif
  return code;
}

int play(Display& display, const WindowLaunch& run) {
  const std::string error = run.session.launch(GameSession::kOpeningScene, run.options.seed.value_or(0));
  if (!error.empty()) {
    run.err << "paintball: " << error << "\n";
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // The browser calls the frames from here on. The run's objects stay where they are: the
  // call below never returns, and the callers' frames are kept as they were.
  struct BrowserRun {
    PlayedFrames frames;
    Display& display;
    const WindowLaunch& run;
  };
  static BrowserRun* browser = nullptr;
  browser = new BrowserRun{PlayedFrames(display, run), display, run};
  g_page_session = &run.session;
  // Leaving main for the browser passes a JavaScript exception through the callers, which
  // sets the stack pointer back to where main began though their objects (the session, the
  // window) stay. The page keeps that part of the stack out of use (web/browser_host.js), so
  // later calls from the browser start below it.
  paintball_keep_stack(emscripten_stack_get_current() - 256);
  emscripten_set_main_loop(
      [] {
        const std::optional<int> code = browser->frames.step();
        if (!code) return;
        emscripten_cancel_main_loop();
        const int exit_code = end_run(browser->display, browser->run, *code);
        std::fflush(stdout);
        emscripten_force_exit(exit_code);
      },
      0, 1);
  return 0;  // not reached
#else
  PlayedFrames frames(display, run);
  while (true)
    if (const std::optional<int> code = frames.step()) return *code;
#endif
}

// A scenario plays in the window.
int watch(Display& display, const WindowLaunch& run) {
  ScenarioRunner runner(run.session, run.commands, run.out, run.options.seed.value_or(0));
  const int code = runner.run(*run.script);
  const frontend::WindowOptions& o = display.options();
  if (!o.screenshot.empty() && run.session.running()) {
    eng::Engine& engine = run.session.engine();
    const auto* frames = engine.service<WatchedFrames>();
    if (!frames || !frames->taken()) {
      // The script ended before --after: the picture shows how it ended.
      std::string why;
      if (!display.take_picture(engine, o.screenshot, why)) run.err << "paintball: " << why << "\n";
    }
  }
  runner.print_totals();
  return code;
}

}  // namespace

Module display_module() { return {"window", nullptr, connect_display, add_screenshot_command}; }

int run_in_window(const WindowLaunch& run, const DisplayOpener& open) {
  const Display::Mode mode = run.script ? Display::Mode::Watch : Display::Mode::Play;
  std::string error;
  std::unique_ptr<Display> display = open(run.options.window, mode, error);
  if (!display) {
    run.err << "paintball: cannot open the game window: " << error
            << "; paintball --headless runs the game without one\n";
    return 1;
  }
  g_display = display.get();
  const int code = run.script ? watch(*display, run) : play(*display, run);
  return end_run(*display, run, code);
}

}  // namespace app
