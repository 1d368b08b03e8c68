// Cost of the store's calls on a real file: a durable integer write, the same write flushed
// only at checkpoints, an integer read, and a 100-byte string write; beside them the same read
// and write done straight on SQLite (same file, same settings, prepared statements), the
// baseline the store is measured against. Reads come from the store's memory copy, writes go
// to the file. The store lives in a fresh folder under the temporary folder ($TMPDIR, else
// /tmp); point TMPDIR at the disk to be measured, since a memory-backed /tmp makes flushing
// free.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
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
  const std::filesystem::path& file() const { return store_->file(); }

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

// The same file opened straight with SQLite, set up as the store sets itself up.
class RawSqlite {
 public:
  explicit RawSqlite(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_, "SELECT type, value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get_,
                       nullptr);
    sqlite3_prepare_v3(db_,
                       "INSERT INTO entries (key, type, value) VALUES (?1, 'int', ?2)"
                       " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
  }
  ~RawSqlite() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close_v2(db_);
  }
  bool ok() const { return get_ != nullptr && set_ != nullptr; }
  int get_int(const char* key) {
    sqlite3_bind_text(get_, 1, key, -1, SQLITE_STATIC);
    int value = 0;
    if (sqlite3_step(get_) == SQLITE_ROW) value = sqlite3_column_int(get_, 1);
    sqlite3_reset(get_);
    return value;
  }
  bool set_int(const char* key, int value) {
    sqlite3_bind_text(set_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(set_, 2, value);
    const bool done = sqlite3_step(set_) == SQLITE_DONE;
    sqlite3_reset(set_);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
};

void BM_RawSqliteGetInt(benchmark::State& state) {
  BenchStore bench(eng::Durability::power_loss);
  RawSqlite raw(bench.file());
  if (!raw.ok()) state.SkipWithError("cannot open the file with SQLite");
  int sum = 0;
  for (auto _ : state) {
    sum += raw.get_int("city_Level12");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RawSqliteSetIntFlushedEachWrite(benchmark::State& state) {
  BenchStore bench(eng::Durability::power_loss);
  RawSqlite raw(bench.file());
  if (!raw.ok()) state.SkipWithError("cannot open the file with SQLite");
  int coins = 0;
  for (auto _ : state)
    if (!raw.set_int("TotalCoins", ++coins)) state.SkipWithError("the write failed");
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SetIntFlushedEachWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntFlushedAtCheckpoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_GetIntAbsent)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SetString100Bytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteSetIntFlushedEachWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteGetInt)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
