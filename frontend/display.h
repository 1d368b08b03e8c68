#pragma once
// The one interface through which the application's runner (app/) drives a front end: the
// desktop window stands behind it (front_end.h); a headless run has none. The runner owns
// the loop - frames, launches, scenarios - and the front end only feeds input, draws, plays
// the sound and keeps the frame rhythm. This header needs neither SDL nor OpenGL, so the
// runner builds where no window library is installed.

#include <optional>
#include <ostream>
#include <string>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

namespace eng {
class Engine;
}

namespace frontend {

// The window options of the command line.
struct WindowOptions {
  int width = 1280;  // points
  int height = 720;
  bool fullscreen = false;
  bool show_fps = false;
  float render_scale = 1.0f;  // the 3D view at this share (0 to 1] of the window's resolution
  bool gles = false;          // draw with an OpenGL ES 3.0 context, as phones and browsers do
  std::string screenshot;     // write a picture of the window to this file, then quit
  double after = 0;           // ... after this many seconds of play
};

class Display {
 public:
  // Play: a person plays (their input reaches the game, videos wait for them, addresses open
  // in the browser, the game pauses in the background). Watch: a scenario script plays and
  // the window only shows it.
  enum class Mode { Play, Watch };

  virtual ~Display() = default;
  virtual Mode mode() const = 0;
  virtual const WindowOptions& options() const = 0;

  // Connects to a new launch before its opening scene is built.
  virtual void attach(eng::Engine& engine) = 0;
  // Handles the pending events (input goes to the launch in Play mode); false once the window
  // has been closed.
  virtual bool pump(eng::Engine& engine) = 0;
  // Play mode: the window is minimised or has lost the focus and the game was told it is
  // paused; no frames should run. wait_in_background() waits a little for events and
  // forgets the time spent waiting.
  virtual bool in_background() const = 0;
  virtual void wait_in_background() = 0;
  // A full-screen advert covers the game: no frames should run, and the game gets the pause
  // report, then the resume report when it closes. Advert countdowns move by real seconds.
  virtual bool advert_covers_game() const = 0;
  virtual void advance_adverts(float real_seconds) = 0;
  // Play mode: the centre of the close button of the full-screen advert on top, in pixels
  // (origin lower-left), once it shows; a tap there (press_advert) closes the advert as a
  // person's does.
  virtual std::optional<glm::vec2> advert_close_button() const = 0;
  virtual bool press_advert(glm::vec2 pixels) = 0;

  // The frame rhythm: start_frame() gives the real seconds since the previous frame started;
  // finish_frame() counts the frame and waits until the next is due at the game's target rate.
  virtual float start_frame() = 0;
  virtual void finish_frame(eng::Engine& engine) = 0;

  // The drawn picture's size in pixels, as of the last pump.
  virtual glm::ivec2 pixels() const = 0;

  // Hands the audio system's voices to the sound device; draws a whole frame; shows it.
  virtual void feed_audio(eng::Engine& engine) = 0;
  virtual void draw(eng::Engine& engine) = 0;
  virtual void present() = 0;
  // Draws a frame, writes it to `file` as a PNG and shows it; false, with `error`, when the
  // file cannot be written.
  [[nodiscard]] virtual bool take_picture(eng::Engine& engine, const std::string& file, std::string& error) = 0;
  // The frame-rate line printed at exit with --show-fps (nothing otherwise).
  virtual void print_summary(std::ostream& out) const = 0;
};

}  // namespace frontend
