#include "frontend/gl_window.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontend/gl_api.h"

namespace frontend {

namespace {
#ifdef __EMSCRIPTEN__
// The page's canvas, which SDL's browser driver draws into.
constexpr const char* kCanvas = "#canvas";
// The canvas holds at most this many pixels per CSS pixel: a phone's screen of three or more
// would cost the GPU that many times the fill for little that a player sees.
constexpr double kMostPixelsPerPoint = 2.0;
#else
// Free memory at the top of the heap that is kept rather than given back to the system.
constexpr int kKeptHeapTop = 256 << 20;
#endif

// SDL falls back to drivers that show nothing when no display server answers; those only
// count when asked for by name (SDL_VIDEODRIVER), as a test may do.
bool invisible_driver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const Settings& s, std::string& error) {
  std::unique_ptr<GlWindow> w(new GlWindow());
#ifdef __EMSCRIPTEN__
  // The browser is the display: the page's canvas, sized by the page (fit_canvas).
  (void)invisible_driver;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("the browser gives no window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->sdl_started_ = true;
#else
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(asked && *asked)) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // With only an X display named, nothing else is probed (and nothing else prints).
  if (!std::getenv("WAYLAND_DISPLAY") && !(asked && *asked)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are read as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->sdl_started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (invisible_driver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
    error = "no display to open a window on (the display named by DISPLAY or WAYLAND_DISPLAY does not answer)";
    return nullptr;
  }
  // A software OpenGL driver allocates and frees its vertex buffers for every draw (for every
  // instance of an instanced one). With glibc's default trim threshold the freed top of the
  // heap goes back to the system each time and the next draw faults its pages in afresh:
  // in the busiest arena that was a third of the main thread's time. The heap keeps its free
  // top instead.
  mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
#endif
#if defined(PAINTBALL_GLES_ONLY)
  const bool gles = true;
#else
  const bool gles = s.gles;
#endif
  const std::string wanted = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
  // The page lays the canvas out; fit_canvas() gives it its pixels, so SDL is not asked for
  // the screen's full density.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!w->window_) {
    error = std::string("cannot create a ") + std::to_string(s.width) + "x" + std::to_string(s.height) + " window (" +
            SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = "cannot create an " + wanted + " context (" + SDL_GetError() + ")";
    return nullptr;
  }
  const int version = gl_context_version();
  if (gl_context_is_es() != gles || version < (gles ? 30 : 33)) {
    error = std::string("the context is ") + (gl_context_is_es() ? "OpenGL ES " : "OpenGL ") +
            std::to_string(version / 10) + "." + std::to_string(version % 10) + ", not " + wanted + " or later";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  w->fit_canvas();
#else
  SDL_GL_SetSwapInterval(0);  // the frame clock paces the frames
#endif
  SDL_StopTextInput();
  return w;
}

void GlWindow::fit_canvas() {
#ifdef __EMSCRIPTEN__
  double css_w = 0, css_h = 0;
  if (emscripten_get_element_css_size(kCanvas, &css_w, &css_h) != EMSCRIPTEN_RESULT_SUCCESS || css_w < 1 || css_h < 1)
    return;
  const double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelsPerPoint);
  const int want_w = static_cast<int>(css_w * density + 0.5), want_h = static_cast<int>(css_h * density + 0.5);
  // SDL's window measures in CSS pixels, as the browser's mouse and touch positions do.
  // (Setting it sizes the canvas too, so the canvas's own pixels come after.)
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  if (points_w != static_cast<int>(css_w) || points_h != static_cast<int>(css_h))
    SDL_SetWindowSize(window_, static_cast<int>(css_w), static_cast<int>(css_h));
  int have_w = 0, have_h = 0;
  emscripten_get_canvas_element_size(kCanvas, &have_w, &have_h);
  if (have_w != want_w || have_h != want_h) emscripten_set_canvas_element_size(kCanvas, want_w, want_h);
#endif
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

glm::ivec2 GlWindow::size_in_points() const {
  int x = 0, y = 0;
  SDL_GetWindowSize(window_, &x, &y);
  return {std::max(x, 1), std::max(y, 1)};
}

glm::ivec2 GlWindow::drawable_size() const {
  int x = 0, y = 0;
#ifdef __EMSCRIPTEN__
  emscripten_get_canvas_element_size(kCanvas, &x, &y);  // SDL counts the canvas in CSS pixels
#else
  SDL_GL_GetDrawableSize(window_, &x, &y);
#endif
  return {std::max(x, 1), std::max(y, 1)};
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
