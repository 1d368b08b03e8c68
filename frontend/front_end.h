#pragma once
// The game's window as one piece: it opens the window, connects to each launch (screen size,
// advert services, web addresses), turns the window's events into input, and draws a whole
// frame - the 3D scene, the UI, the adverts on screen and the optional frame-rate readout -
// and hands the audio system's voices to the sound device.
//
// Two modes: Play, where a person plays (their input reaches the game, videos wait for them,
// addresses open in the browser, the game is paused while the window is in the background),
// and Watch, where a scenario script plays and the window only shows it (the script's input
// and advert settings alone count, as they do headless).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/command_line.h"
#include "frontend/advert_screen.h"
#include "frontend/audio_output.h"
#include "frontend/batch_2d.h"
#include "frontend/font.h"
#include "frontend/frame_clock.h"
#include "frontend/gl_window.h"
#include "frontend/gpu_resources.h"
#include "frontend/input_feed.h"
#include "frontend/scene_painter.h"
#include "frontend/sound_mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/ui/button_widget.h"

namespace frontend {

// The window options of the command line (size, full screen, frame-rate display, picture).
using WindowOptions = app::Options::Window;

class FrontEnd {
 public:
  enum class Mode { Play, Watch };

  // Opens the window. nullptr, with `error` saying what failed, when there is no display or
  // no OpenGL 3.3 context. A missing font or sound device only logs a warning.
  static std::unique_ptr<FrontEnd> open(const WindowOptions& options, Mode mode, std::string& error);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // The window that is open in this process, or nullptr (a headless run).
  static FrontEnd* current();

  Mode mode() const { return mode_; }
  // The window's size in SDL's units and in pixels, as of the last pump.
  const PointerSpace& pointer_space() const { return space_; }
  const WindowOptions& options() const { return options_; }

  // Connects to a new launch before its opening scene is built.
  void attach(eng::Engine& engine);

  // Handles the window's pending events; false once the player has closed the window.
  bool pump(eng::Engine& engine);
  // Play mode: the window is minimised or has lost the focus, and the game has been told it
  // is paused; no frames run meanwhile.
  bool in_background() const { return background_; }
  // A full-screen advert (interstitial, cross-promotion or video) covers the game. On a phone
  // the advert runs in front of the game, which is paused meanwhile: no frames run and the
  // game gets the pause report, then the resume report when the advert closes.
  bool advert_covers_game() const { return adverts_.full_screen(); }
  // Moves the advert countdowns on by real seconds.
  void advance_adverts(float real_seconds) { adverts_.update(real_seconds); }
  // Hands what the audio system plays to the sound device.
  void feed_audio(eng::Engine& engine);
  // Draws a whole frame into the hidden buffer.
  void draw(eng::Engine& engine);
  // Shows the frame drawn.
  void present() { window_->swap(); }
  // Draws a frame, writes it to `file` as a PNG and shows it. False, with `error`, when the
  // file cannot be written.
  bool take_picture(eng::Engine& engine, const std::string& file, std::string& error);

  // Counts a frame for the readout.
  void count_frame(double frame_seconds, double work_seconds) { fps_.count(frame_seconds, work_seconds); }
  const FpsCounter& fps() const { return fps_; }

 private:
  FrontEnd(const WindowOptions& options, Mode mode) : options_(options), mode_(mode) {}
  void update_sizes(eng::Engine& engine);
  void paint_fps(glm::vec2 screen);

  WindowOptions options_;
  Mode mode_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<Font> font_;
  Batch2D batch_;
  ScenePainter scene_;
  InputFeed feed_;
  AdvertScreen adverts_;
  SoundMixer mixer_;
  AudioOutput audio_;
  FpsCounter fps_;
  PointerSpace space_;
  eng::Ref<eng::ButtonWidget> pressed_on_;
  eng::Engine* engine_ = nullptr;
  bool closed_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
  bool keep_awake_ = false;
};

}  // namespace frontend
