#include "app/window_run.h"

#include <string>

#include "app/paintball_main.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "app/screenshot_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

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
                         "save a PNG of the window under the script's folder (window only)", true, syntax::shape(1, 1, "screenshot FILE"),
                         std::move(action)});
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

// A person plays: frames at the target rate with real frame times, until the window closes or
// the game quits.
int play(Display& display, const WindowLaunch& run) {
  const std::string error = run.session.launch(GameSession::kOpeningScene, run.options.seed.value_or(0));
  if (!error.empty()) {
    run.err << "paintball: " << error << "\n";
    return 1;
  }
  eng::Engine& engine = run.session.engine();
  const frontend::WindowOptions& o = display.options();
  bool covered = false;
  while (true) {
    if (!display.pump(engine)) break;
    if (display.in_background()) {
      display.wait_in_background();
      continue;
    }
    const float dt = display.start_frame();
    display.advance_adverts(dt);
    if (display.advert_covers_game() != covered) {
      covered = !covered;
      run.session.frames().report_pause(engine, covered);
    }
    // Behind a full-screen advert the game stands still, as it does on a phone; the bot (in
    // attract mode) sees the advert and closes it.
    if (!covered) {
      run.session.frames().play_frame(engine, dt);
    } else {
      AdvertOnDisplay advert(display);
      run.session.frames().pass_covered_time(engine, dt, advert);
    }
    if (engine.application().quit_requested()) break;
    display.feed_audio(engine);
    if (!o.screenshot.empty() && engine.time().unscaled_time() + 1e-6 >= o.after) {
      std::string why;
      if (!display.take_picture(engine, o.screenshot, why)) {
        run.err << "paintball: " << why << "\n";
        return 1;
      }
      run.out << "window: picture written to " << o.screenshot << std::endl;
      break;
    }
    display.draw(engine);
    display.present();
    display.finish_frame(engine);
  }
  return 0;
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
  display->print_summary(run.out);
  run.session.end_launch();  // before the window goes: the launch holds hooks into it
  g_display = nullptr;
  return code;
}

}  // namespace app
