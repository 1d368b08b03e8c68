// The paintball executable: with the window front end when it is built in.

#include <iostream>

#include "app/modules.h"
#include "app/paintball_main.h"
#ifdef PAINTBALL_WINDOW
#include "frontend/window_module.h"
#endif

int main(int argc, char** argv) {
#ifdef PAINTBALL_WINDOW
  app::add_program_module(frontend::window_module());
  return app::paintball_main(argc, argv, std::cout, std::cerr, frontend::run_window);
#else
  return app::paintball_main(argc, argv, std::cout, std::cerr);
#endif
}
