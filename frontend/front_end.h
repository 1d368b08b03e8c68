#pragma once
// The game's window as one piece, the Display the runner drives (display.h): it opens the
// window, connects to each launch (screen size, advert services, web addresses), turns the
// window's events into input, and draws a whole frame - the 3D scene, the UI, the adverts on
// screen and the optional frame-rate readout - and hands the audio system's voices to the
// sound device.
//
// Two modes: Play, where a person plays (their input reaches the game, videos wait for them,
// addresses open in the browser, the game is paused while the window is in the background),
// and Watch, where a scenario script plays and the window only shows it (the script's input
// and advert settings alone count, as they do headless).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "frontend/advert_screen.h"
#include "frontend/audio_output.h"
#include "frontend/batch_2d.h"
#include "frontend/display.h"
#include "frontend/font.h"
#include "frontend/frame_clock.h"
#include "frontend/gamepad_reader.h"
#include "frontend/gl_api.h"
#include "frontend/gl_window.h"
#include "frontend/gpu_resources.h"
#include "frontend/input_feed.h"
#include "frontend/pointer_capture.h"
#include "frontend/scene_painter.h"
#include "frontend/sound_mixer.h"
#include "frontend/text_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/ui/button_widget.h"

namespace frontend {

class FrontEnd : public Display {
 public:
  // The TrueType font the window draws texts with, relative to the content folder.
  static constexpr const char* kFontFile = "assets/fonts/DejaVuSans.ttf";
  // Opens the window. nullptr, with `error` saying what failed, when there is no display or
  // no OpenGL 3.3 context. A missing font or sound device only logs a warning.
  [[nodiscard]] static std::unique_ptr<FrontEnd> open(const WindowOptions& options, Mode mode, std::string& error);
  ~FrontEnd() override;
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  Mode mode() const override { return mode_; }
  // The window's size in SDL's units and in pixels, as of the last pump.
  const PointerSpace& pointer_space() const { return space_; }
  const WindowOptions& options() const override { return options_; }

  void attach(eng::Engine& engine) override;
  bool pump(eng::Engine& engine) override;
  bool in_background() const override { return background_; }
  void wait_in_background() override;
  // Interstitials, cross-promotions and videos on screen; on a phone the advert runs in front
  // of the game, which is paused meanwhile.
  bool advert_covers_game() const override { return adverts_.full_screen(); }
  void advance_adverts(float real_seconds) override { adverts_.update(real_seconds); }
  std::optional<glm::vec2> advert_close_button() const override {
    return adverts_.close_button(glm::vec2(space_.pixels));
  }
  bool press_advert(glm::vec2 pixels) override { return adverts_.press(pixels, glm::vec2(space_.pixels)); }
  float start_frame() override;
  void finish_frame(eng::Engine& engine) override;
  glm::ivec2 pixels() const override { return space_.pixels; }
  void feed_audio(eng::Engine& engine) override;
  // Draws a whole frame into the hidden buffer.
  void draw(eng::Engine& engine) override;
  void present() override { window_->swap(); }
  [[nodiscard]] bool take_picture(eng::Engine& engine, const std::string& file, std::string& error) override;
  void print_summary(std::ostream& out) const override;

  // Lets go of every GPU object of the window (programs, buffers, framebuffers, textures,
  // the font's atlases; see GpuLoss) and makes them again in the context now current from
  // what the CPU side keeps: the meshes, textures and atlases upload again when next drawn.
  // A browser calls it once a lost WebGL context has been restored. False, with `error`
  // saying why, when the shaders cannot be built again.
  bool renew_gpu_objects(GpuLoss how, std::string& error);
  // What the window has sent to the GPU.
  const GpuResources& gpu() const { return *gpu_; }
  // Mesh draw calls of the last frame's 3D scene.
  int scene_draw_calls() const { return scene_.draw_calls(); }

  const FpsCounter& fps() const { return fps_; }

 private:
  FrontEnd(const WindowOptions& options, Mode mode)
      : options_(options), mode_(mode), clock_(FrameClock::Clock::now()), frame_start_(FrameClock::Clock::now()) {}
  // The programs and buffers of the batch and the scene painter, for the current context.
  bool build_painters(std::string& error);
  void update_sizes(eng::Engine& engine);
  void paint_fps(glm::vec2 screen);
  void paint_store_notice(eng::Engine& engine, glm::vec2 screen);
  // In a browser: hears the canvas's WebGL context go and come back.
  void watch_context();

  WindowOptions options_;
  Mode mode_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<Font> font_;
  Batch2D batch_;
  ScenePainter scene_;
  TextLayoutCache texts_;  // the UI's laid-out texts
  InputFeed feed_;
  PointerCapture pointer_;
  GamepadReader pads_;
  eng::GamepadFeed pad_feed_;
  AdvertScreen adverts_;
  SoundMixer mixer_;
  AudioOutput audio_;
  FpsCounter fps_;
  FrameClock clock_;
  FrameClock::Clock::time_point frame_start_;
  float frame_seconds_ = 0;
  bool fresh_launch_ = true;  // the first frame of a launch starts the rhythm afresh
  PointerSpace space_;
  eng::Ref<eng::ButtonWidget> pressed_on_;
  eng::Engine* engine_ = nullptr;
  bool closed_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
  // The browser has taken the WebGL context away; the game stands still until it is back.
  bool context_lost_ = false;
  // A key was typed in this window: it has a keyboard, whatever the device seemed to be.
  bool keyboard_typed_ = false;
  bool keep_awake_ = false;
  uint64_t draw_calls_ = 0, drawn_frames_ = 0;  // of the 3D scene, for the summary
};

}  // namespace frontend
