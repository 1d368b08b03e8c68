// Cost of the store's calls on a real file: a durable integer write, the same write flushed
// only at checkpoints, an integer read, and a 100-byte string write. The store lives in a
// fresh folder under the temporary folder ($TMPDIR, else /tmp); point TMPDIR at the disk
// to be measured, since a memory-backed /tmp makes flushing free.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace {

// A store in a folder of its own, removed afterwards, filled with the few hundred keys a
// played-through game holds.
class BenchStore {
 public:
  explicit BenchStore(eng::Durability durability) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pb_store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    eng::log().set_echo(false);
    store_ = eng::Store::open(dir_, durability);
    for (const char* arena : {"aztec_Level", "city_Level", "dust_Level"})
      for (int k = 1; k <= 17; ++k) store_->set_int(arena + std::to_string(k), 1);
    for (const char* kind : {"isWeapon", "isGun", "isBot", "isHealth", "isBIKE"})
      for (int i = 0; i < 8; ++i) store_->set_int(kind + std::to_string(i) + "Purchased", 1);
    store_->set_int("TotalCoins", 5000);
    store_->set_string("tutorial", "watched");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  eng::Store& store() { return *store_; }
  bool on_disk() const { return store_->persistent(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Store> store_;
};

void set_int(benchmark::State& state, eng::Durability durability) {
  BenchStore bench(durability);
  if (!bench.on_disk()) state.SkipWithError("the store fell back to memory");
  int coins = 0;
  for (auto _ : state) bench.store().set_int("TotalCoins", ++coins);
  state.SetItemsProcessed(state.iterations());
}

void BM_SetIntFlushedEachWrite(benchmark::State& state) { set_int(state, eng::Durability::power_loss); }
void BM_SetIntFlushedAtCheckpoints(benchmark::State& state) { set_int(state, eng::Durability::process_kill); }

void BM_GetInt(benchmark::State& state) {
  BenchStore bench(eng::Durability::power_loss);
  if (!bench.on_disk()) state.SkipWithError("the store fell back to memory");
  int sum = 0;
  for (auto _ : state) {
    sum += bench.store().get_int("city_Level12");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetIntAbsent(benchmark::State& state) {
  BenchStore bench(eng::Durability::power_loss);
  int sum = 0;
  for (auto _ : state) {
    sum += bench.store().get_int("isBot9Purchased");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SetString100Bytes(benchmark::State& state) {
  BenchStore bench(eng::Durability::power_loss);
  if (!bench.on_disk()) state.SkipWithError("the store fell back to memory");
  std::string value(100, 'a');
  int n = 0;
  for (auto _ : state) {
    value[static_cast<std::size_t>(n % 100)] = static_cast<char>('a' + n % 26);
    ++n;
    bench.store().set_string("tutorial", value);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_SetIntFlushedEachWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntFlushedAtCheckpoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_GetIntAbsent)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SetString100Bytes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
