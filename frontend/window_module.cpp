/*
 * Runs the game in a window, either for a player or for a scenario script. In play the loop here
 * steps the engine itself; in watch the scenario runner does the stepping, and WatchedFrames draws
 * from inside the engine's frame step. install_window joins the two sides: it attaches the current
 * front end to the engine and adds WatchedFrames in watch mode only. Both ways pump events, feed
 * the sound, draw, present and then sleep until the frame clock's due time.
 */
#include "frontend/window_module.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <SDL2/SDL.h>

#include "app/scenario_runner.h"
#include "platform/engine/log.h"

namespace frontend {

namespace {

using Clock = FrameClock::Clock;

// Watch mode: each frame the scenario runner plays is drawn and shown, at the game's frame
// rate, from the end of the engine's frame step.
class WatchedFrames : public eng::System {
 public:
  WatchedFrames(eng::Engine& engine, FrontEnd& front_end)
      : engine_(engine), front_end_(front_end), clock_(Clock::now()) {}

  void frame_step(float) override {
    const Clock::time_point start = Clock::now();
    const float frame_seconds = clock_.tick(start);
    // Closing the window only asks for a quit here; the rest of this frame is still carried out.
    if (!front_end_.pump(engine_)) engine_.application().quit();
    front_end_.feed_audio(engine_);
    const WindowOptions& o = front_end_.options();
    // The small margin absorbs rounding in the summed frame times: with after at 2, a time of
    // 1.9999995 already counts.
    if (!o.screenshot.empty() && !taken_ && engine_.time().unscaled_time() + 1e-6 >= o.after) {
      // Set before the attempt, so a failed picture is not tried again on the next frame, and
      // watch does not take another at the end.
      taken_ = true;
      std::string error;
      if (front_end_.take_picture(engine_, o.screenshot, error)) {
        eng::log_info("window: picture written to " + o.screenshot);
      } else {
        eng::log_warning("window: " + error);
      }
      engine_.application().quit();
      return;
    }
    front_end_.draw(engine_);
    front_end_.present();
    const Clock::time_point due = clock_.next_due(engine_.time().target_frame_rate(), Clock::now());
    // The work time is taken before the sleep, so waiting for the due time is not counted as work.
    front_end_.count_frame(frame_seconds, std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_until(due);
  }

  bool taken() const { return taken_; }

 private:
  eng::Engine& engine_;
  FrontEnd& front_end_;
  FrameClock clock_;
  bool taken_ = false;
};

void install_window(eng::Engine& engine) {
  FrontEnd* fe = FrontEnd::current();
  // Without an open front end there is nothing to attach, and the launch goes on without a window.
  if (!fe) return;
  fe->attach(engine);
  if (fe->mode() == FrontEnd::Mode::Watch) {
    engine.install_system<WatchedFrames>(engine, *fe);
  }
}

void print_summary(const FrontEnd& fe, std::ostream& out) {
  if (!fe.options().show_fps) return;
  const FpsCounter& f = fe.fps();
  out << "window: " << f.frames() << " frames, " << f.average_fps() << " fps on average, " << f.average_work_ms()
      << " ms of work per frame" << std::endl;
}

// A person plays: frames at the target rate with real frame times, until the window closes or
// the game quits.
int play(FrontEnd& fe, const app::WindowLaunch& run) {
  // An empty string means the launch succeeded; anything else is the reason it did not.
  const std::string error = run.session.launch(app::GameSession::kOpeningScene, run.options.seed.value_or(0));
  if (!error.empty()) {
    run.err << "paintball: " << error << "\n";
    return 1;
  }
  eng::Engine& engine = run.session.engine();
  const WindowOptions& o = fe.options();
  FrameClock clock(Clock::now());
  bool covered = false;
  while (true) {
    if (!fe.pump(engine)) break;
    // The wait lasts at most 100 ms, which keeps the loop from spinning. An event ends it early
    // and stays in the queue for pump, because no event structure is passed.
    if (fe.in_background()) {
      // Nothing runs in the background; the next frame starts afresh.
      SDL_WaitEventTimeout(nullptr, 100);
      clock.restart(Clock::now());
      continue;
    }
    const Clock::time_point start = Clock::now();
    const float dt = clock.tick(start);
    fe.advance_adverts(dt);
    // The engine hears of a pause only when the advert's cover changes, not on each frame it
    // lasts.
    if (fe.advert_covers_game() != covered) {
      covered = !covered;
      engine.report_pause(covered);
    }
    // Behind a full-screen advert the game stands still, as it does on a phone.
    if (!covered) engine.step_frame(dt);
    // Tested right after the step, so a quit raised in that step ends the loop before anything
    // more is drawn.
    if (engine.application().quit_requested()) break;
    fe.feed_audio(engine);
    if (!o.screenshot.empty() && engine.time().unscaled_time() + 1e-6 >= o.after) {
      std::string why;
      // A failed picture ends play with exit code 1, whereas in watch mode it is only reported and
      // the script's own code stands.
      if (!fe.take_picture(engine, o.screenshot, why)) {
        run.err << "paintball: " << why << "\n";
        return 1;
      }
      run.out << "window: picture written to " << o.screenshot << std::endl;
      break;
    }
    fe.draw(engine);
    fe.present();
    const Clock::time_point due = clock.next_due(engine.time().target_frame_rate(), Clock::now());
    fe.count_frame(dt, std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_until(due);
  }
  return 0;
}

// A scenario plays in the window.
int watch(FrontEnd& fe, const app::WindowLaunch& run) {
  app::ScenarioRunner runner(run.session, run.commands, run.out, run.options.seed.value_or(0));
  const int code = runner.run(*run.script);
  const WindowOptions& o = fe.options();
  // take_picture needs an engine, so nothing is attempted when the script has left no session
  // running.
  if (!o.screenshot.empty() && run.session.running()) {
    eng::Engine& engine = run.session.engine();
    const auto* frames = engine.service<WatchedFrames>();
    // When WatchedFrames has already tried, even without success, no second picture is taken.
    if (!frames || !frames->taken()) {
      // The script ended before --after: the picture shows how it ended.
      std::string why;
      if (!fe.take_picture(engine, o.screenshot, why)) run.err << "paintball: " << why << "\n";
    }
  }
  runner.print_totals();
  return code;
}

}  // namespace

app::Module window_module() { return {"window", nullptr, install_window, add_window_commands}; }

void add_window_commands(app::ScenarioCommands& table) {
  // The returned string is the error message; an empty one means the command succeeded. The front
  // end is looked up when the command runs, so the table can be filled before a window is open.
  app::CommandAction action = [](app::ScenarioRunner& r, const app::Args& a) -> std::string {
    FrontEnd* fe = FrontEnd::current();
    if (!fe) return app::not_available("window", "a headless run has no window to take a picture of");
    std::string error;
    if (!fe->take_picture(r.engine(), a[0].text, error)) return error;
    r.out() << "screenshot: " << a[0].text << std::endl;
    return {};
  };
  if (table.command("screenshot")) {
    table.provide("screenshot", std::move(action));
    return;
  }
  table.add(app::CommandEntry{"screenshot", "screenshot FILE", true,
                              app::syntax::shape(1, 1, "screenshot FILE"), std::move(action)});
}

int run_window(const app::WindowLaunch& run) {
  const FrontEnd::Mode mode = run.script ? FrontEnd::Mode::Watch : FrontEnd::Mode::Play;
  std::string error;
  std::unique_ptr<FrontEnd> fe = FrontEnd::open(run.options.window, mode, error);
  if (!fe) {
    run.err << "paintball: cannot open the game window: " << error
            << "; paintball --headless runs the game without one\n";
    return 1;
  }
  // The summary is printed while the front end still exists, as it reads the counters kept there;
  // fe is destroyed only on return, after end_launch.
  const int code = run.script ? watch(*fe, run) : play(*fe, run);
  print_summary(*fe, run.out);
  run.session.end_launch();  // before the window goes: the launch holds hooks into it
  return code;
}

}  // namespace frontend
