// The window's floor: the game's window and OpenGL context (frontend/gl_window.h), each frame
// cleared (colour and depth, as the scene painter does) and shown, with nothing drawn. Work per
// frame is timed as the game's window times it, from the start of a frame to the end of
// showing it, beside the processor time of all its threads; the first frames (the driver
// settling) are left out.
//   bare_frame [WIDTH HEIGHT [FRAMES]]   default 1280 720 600
#include <SDL2/SDL.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/gl_api.h"
#include "frontend/gl_window.h"

int main(int argc, char** argv) {
  frontend::GlWindow::Settings settings;
  if (argc >= 3) {
    settings.width = std::atoi(argv[1]);
    settings.height = std::atoi(argv[2]);
  }
  const int frames = argc >= 4 ? std::atoi(argv[3]) : 600;
  if (settings.width <= 0 || settings.height <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: bare_frame [WIDTH HEIGHT [FRAMES]] (positive numbers)\n");
    return 2;
  }
  std::string error;
  const auto window = frontend::GlWindow::open(settings, error);
  if (!window) {
    std::fprintf(stderr, "bare_frame: %s\n", error.c_str());
    return 1;
  }
  const glm::ivec2 px = window->drawable_size();
  using Clock = std::chrono::steady_clock;
  constexpr int kSettling = 60;
  double work_ms = 0.0, cpu_start_ms = 0.0;
  // Processor time of the whole process, the drawing threads included.
  auto cpu_ms = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  for (int f = 0; f < kSettling + frames; ++f) {
    if (f == kSettling) cpu_start_ms = cpu_ms();
    const Clock::time_point start = Clock::now();
    SDL_PumpEvents();
    glViewport(0, 0, px.x, px.y);
    glClearColor(0.55f, 0.72f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->swap();
    if (f >= kSettling) work_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  std::printf("bare frame: %d frames of %dx%d, %.3f ms of work per frame, %.3f ms of processor time per frame\n",
              frames, px.x, px.y, work_ms / frames, (cpu_ms() - cpu_start_ms) / frames);
  return 0;
}
