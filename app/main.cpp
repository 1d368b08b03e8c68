// The paintball executable.

#include <iostream>

#include "app/paintball_main.h"

int main(int argc, char** argv) { return app::paintball_main(argc, argv, std::cout, std::cerr); }
