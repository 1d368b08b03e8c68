#pragma once
// What every fuzz target shares: the game's classes registered once, the log kept quiet,
// a data folder of the process's own, and a check that stops the run on a broken property.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Registers the game's classes and points the asset library at the shipped content; the log
// stops echoing (a fuzz run logs millions of lines). Idempotent.
void prepare_game();

// A folder under the temporary folder for this process, made on first use and removed at exit.
const std::filesystem::path& scratch_dir();

// A property that must hold for every input; a failure aborts, so the fuzzer keeps the input.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
