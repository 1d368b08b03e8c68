// The paintball executable: with the window front end when it is built in.

#include <iostream>

#include "app/paintball_main.h"
#ifdef PAINTBALL_WINDOW
#include "frontend/front_end.h"
#endif

int main(int argc, char** argv) {
#ifdef PAINTBALL_WINDOW
  return app::paintball_main(argc, argv, std::cout, std::cerr,
                             [](const frontend::WindowOptions& options, frontend::Display::Mode mode,
                                std::string& error) -> std::unique_ptr<frontend::Display> {
                               return frontend::FrontEnd::open(options, mode, error);
                             });
#else
  return app::paintball_main(argc, argv, std::cout, std::cerr);
#endif
}
