#pragma once
// The paintball program: reads the command line, starts the game process (modules, scene
// files) and, headless, plays a scenario script (the content folder's scenarios/demo.txt
// when none is given). Exit codes: 0 success, 1 a failed run or a game that cannot start,
// 2 a malformed command line or script.

#include <ostream>

namespace app {

int paintball_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
