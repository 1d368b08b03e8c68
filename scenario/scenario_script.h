#pragma once
// A scenario script read and checked as a whole before anything plays: one command a line,
// blank lines and '#' comment lines skipped, each line's syntax checked against the command
// table, so a typo anywhere stops the run before the game starts. A block between `repeat N`
// and its `end` is unrolled here: the script holds each of its commands N times over, with the
// line numbers of the file, so the runner and every check on a whole script see plain commands.

#include <string>
#include <string_view>
#include <vector>

#include "scenario/scenario_commands.h"

namespace app {

struct ScriptLine {
  int number = 0;       // 1-based line number in the file
  std::string command;  // the first token
  Args args;            // the tokens after it
  const CommandEntry* entry = nullptr;
  // Inside a `repeat`: which round of which block, outermost first ("round 3 of 40 of the
  // repeat at line 12"); empty elsewhere. Failures add it, so the round that broke is known.
  std::string round;
};

// The most commands a script holds once its repeats are unrolled (`end` lines counted too, so
// empty blocks nested deep cannot spin for ever).
inline constexpr size_t kMaxUnrolledCommands = 100'000;

struct Script {
  std::string file;  // as named on the command line; messages start "FILE:LINE:"
  std::vector<ScriptLine> lines;
  int bad_lines = 0;  // malformed lines found by parse_script
};

// Parses `text`. Returns false when any line is malformed, with one "FILE:LINE: ..." line per
// fault in `errors` (unknown command, wrong number of arguments, bad number, bad target,
// unterminated quote, a `repeat` without its `end`, an `end` without its `repeat`, repeats that
// unroll to more than kMaxUnrolledCommands). Past the first 20 faults (the command list is
// given once), one last line gives only the numbers of the other bad lines.
bool parse_script(std::string file, std::string_view text, const ScenarioCommands& commands, Script& out,
                  std::vector<std::string>& errors);

}  // namespace app
