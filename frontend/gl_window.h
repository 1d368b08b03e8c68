#pragma once
// The desktop window the game draws into: an SDL2 window with an OpenGL 3.3 core context, or
// an OpenGL ES 3.0 one (the API of WebGL 2 and of phones) when asked for; gl_api.h gives its
// functions. Resizable; optionally fills the screen.

#include <memory>
#include <string>

#include <SDL2/SDL_video.h>
#include <glm/glm.hpp>

namespace frontend {

class GlWindow {
 public:
  struct Settings {
    int width = 1280;  // window size in points (pixels on an ordinary screen)
    int height = 720;
    bool fullscreen = false;
    std::string title = "Paintball";
    bool gles = false;  // an OpenGL ES 3.0 context (always so in an ES-only build)
  };

  // Opens the window and makes its context current. nullptr, with `error` saying what failed
  // (no display, no window, no OpenGL 3.3 or ES 3.0 context), when it cannot.
  [[nodiscard]] static std::unique_ptr<GlWindow> open(const Settings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // The window's size in SDL's units (mouse coordinates) and in drawn pixels (the two differ
  // on high-density screens).
  glm::ivec2 size_in_points() const;
  glm::ivec2 drawable_size() const;
  // Shows the frame just drawn.
  void swap();
  SDL_Window* sdl() const { return window_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdl_started_ = false;
};

}  // namespace frontend
