// Fuzz target: the store opening a file. Any bytes as progress.db open without a crash;
// after an open that keeps the file, a write reads back, and reads back again after
// reopening; a file that is not a store is set aside and a fresh store takes its place.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  const std::filesystem::path dir = fuzz::scratch_dir() / "store";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  {
    std::ofstream out(dir / "progress.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = eng::Store::open(dir, eng::Durability::process_kill);
    if (!store->persistent()) return 0;  // e.g. locked: left alone, the run uses memory
    const int before = store->get_int("TotalCoins");
    store->set_int("TotalCoins", before == 41 ? 42 : 41);
    store->set_string("fuzz", "written");
    fuzz::require(store->get_int("TotalCoins") == (before == 41 ? 42 : 41), "an integer write reads back");
    fuzz::require(store->get_string("fuzz") == "written", "a string write reads back");
    fuzz::require(store->entries().size() >= 2, "written keys are listed");
    store.reset();
    auto again = eng::Store::open(dir, eng::Durability::process_kill);
    fuzz::require(again->persistent(), "a store that opened once opens again");
    fuzz::require(again->get_int("TotalCoins") == (before == 41 ? 42 : 41), "a write survives reopening");
    fuzz::require(again->get_string("fuzz") == "written", "a string write survives reopening");
  }
  return 0;
}
