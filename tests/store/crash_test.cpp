// Crash test of saved progress: a child process writes to the store and acknowledges each
// write on a pipe once the call has returned; the parent kills it with SIGKILL at a random
// moment, reopens the store and checks that the file is sound, was not set aside, and holds
// every acknowledged write (the one write in flight may or may not have landed, whole).
// The store folder is kept from trial to trial, so each trial also reopens a store that has
// been killed many times before.
//
//   store_crash_test [--trials N] [--seed S] [--max-delay-ms MS]
// Prints one line per failed trial and, at the end, "N passed, M failed"; exits 1 on failure.

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::int32_t, std::string>;
using Model = std::map<std::string, Value>;

// Write number `i` of trial `trial`: a new key, the running coin count, a string of varying
// length, or the removal of an earlier key of the trial.
struct Op {
  enum Kind { set_int, set_string, remove } kind;
  std::string key;
  Value value;
};

Op op_for(int trial, int i) {
  const std::string t = std::to_string(trial);
  if (i % 7 == 3) return {Op::remove, "k" + t + "_" + std::to_string(i - 3), {}};
  if (i % 5 == 0) return {Op::set_string, "s" + t, std::string(static_cast<size_t>(i % 50), 'v') + std::to_string(i)};
  if (i % 2 == 0) return {Op::set_int, "TotalCoins", i};
  return {Op::set_int, "k" + t + "_" + std::to_string(i), i};
}

void write_op(const Op& op, eng::Store& store) {
  switch (op.kind) {
    case Op::set_int: store.set_int(op.key, std::get<std::int32_t>(op.value)); break;
    case Op::set_string: store.set_string(op.key, std::get<std::string>(op.value)); break;
    case Op::remove: store.remove(op.key); break;
  }
}

void model_op(const Op& op, Model& model) {
  if (op.kind == Op::remove)
    model.erase(op.key);
  else
    model[op.key] = op.value;
}

Model read_store(const eng::Store& store) {
  Model out;
  for (const eng::StoreEntry& e : store.entries()) out[e.key] = e.value;
  return out;
}

// PRAGMA integrity_check of the file through a connection of its own: "ok" when sound.
std::string integrity_of(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

bool write_all(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The child: opens the store and writes until it is killed, acknowledging each write.
[[noreturn]] void child(const fs::path& dir, int trial, eng::Durability durability, int ack_fd) {
  eng::log().set_echo(false);
  std::unique_ptr<eng::Store> store = eng::Store::open(dir, durability);
  const std::int32_t opened = store->persistent() ? -1 : -2;
  write_all(ack_fd, &opened, sizeof opened);
  for (std::int32_t i = 0;; ++i) {
    write_op(op_for(trial, i), *store);
    if (!write_all(ack_fd, &i, sizeof i)) _exit(3);
  }
}

struct Trial {
  int acked = -1;  // the last write the child acknowledged
  bool opened = false;
  std::string failure;
};

// Kills come `delay` after the child has opened the store, or, every fourth trial, after the
// fork, so that some land while the store is being opened and checked.
Trial run_trial(const fs::path& dir, int trial, eng::Durability durability, std::chrono::microseconds delay,
                Model& model) {
  Trial result;
  int fds[2];
  if (pipe(fds) != 0) return {-1, false, "pipe failed"};
  const pid_t pid = fork();
  if (pid < 0) return {-1, false, "fork failed"};
  if (pid == 0) {
    close(fds[0]);
    child(dir, trial, durability, fds[1]);
  }
  close(fds[1]);
  std::int32_t ack = 0;
  size_t have = 0;
  char* buffer = reinterpret_cast<char*>(&ack);
  if (trial % 4 != 3) {
    while (have < sizeof ack) {
      const ssize_t n = read(fds[0], buffer + have, sizeof ack - have);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      have += static_cast<size_t>(n);
    }
    if (have == sizeof ack) {
      if (ack == -2) result.failure = "the child's store fell back to memory";
      if (ack == -1) result.opened = true;
    }
    have = 0;
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Everything the child acknowledged before it died is still in the pipe.
  for (;;) {
    const ssize_t n = read(fds[0], buffer + have, sizeof ack - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
    if (have < sizeof ack) continue;
    have = 0;
    if (ack == -2) result.failure = "the child's store fell back to memory";
    if (ack == -1) result.opened = true;
    if (ack >= 0) {
      if (ack != result.acked + 1) result.failure = "acknowledgements out of order";
      result.acked = ack;
    }
  }
  close(fds[0]);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) result.failure = "the child ended on its own";
  if (!result.failure.empty()) return result;

  // Every acknowledged write, and perhaps the one after it.
  for (int i = 0; i <= result.acked; ++i) model_op(op_for(trial, i), model);
  Model with_next = model;
  model_op(op_for(trial, result.acked + 1), with_next);

  const fs::path file = dir / "progress.db";
  eng::log().clear();
  {
    std::unique_ptr<eng::Store> store = eng::Store::open(dir, eng::Durability::process_kill);
    if (!store->persistent()) return {result.acked, result.opened, "the store did not reopen from its file"};
    for (const auto& line : eng::log().lines())
      if (line.level == eng::LogLevel::Warning) return {result.acked, result.opened, "warning: " + line.text};
    const Model found = read_store(*store);
    if (found == with_next)
      model = with_next;
    else if (found != model)
      return {result.acked, result.opened,
              "the store holds " + std::to_string(found.size()) + " keys, not the " + std::to_string(model.size()) +
                  " after the last acknowledged write " + std::to_string(result.acked)};
  }
  if (const std::string verdict = integrity_of(file); verdict != "ok")
    return {result.acked, result.opened, "integrity check: " + verdict};
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("progress.db.corrupt-"))
      return {result.acked, result.opened, "the store was set aside: " + entry.path().string()};
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int trials = 40;
  unsigned seed = static_cast<unsigned>(time(nullptr));
  int max_delay_ms = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--trials") trials = std::atoi(argv[i + 1]);
    else if (flag == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (flag == "--max-delay-ms") max_delay_ms = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "store_crash_test: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  eng::log().set_echo(false);
  std::string pattern = (fs::temp_directory_path() / "pb_crash_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "store_crash_test: cannot create a temporary folder\n");
    return 1;
  }
  const fs::path dir = pattern;
  std::printf("store crash test: %d trials, seed %u, kills within %d ms, folder %s\n", trials, seed, max_delay_ms,
              dir.c_str());
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, max_delay_ms * 1000);

  Model model;
  int passed = 0, failed = 0;
  long long acked_writes = 0;
  int killed_before_open = 0;
  for (int t = 0; t < trials; ++t) {
    const eng::Durability durability = t % 2 == 0 ? eng::Durability::power_loss : eng::Durability::process_kill;
    const Trial r = run_trial(dir, t, durability, std::chrono::microseconds(delay_us(random)), model);
    acked_writes += r.acked + 1;
    if (!r.opened) ++killed_before_open;
    if (r.failure.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("trial %d (%s): %s\n", t, t % 2 == 0 ? "flushed each write" : "flushed at checkpoints",
                  r.failure.c_str());
      // Start the next trial from what the file now holds.
      eng::log().clear();
      model = read_store(*eng::Store::open(dir, eng::Durability::process_kill));
    }
  }
  std::printf("%lld acknowledged writes checked (%.1f a trial), %d kills before the store had opened, %zu keys at the end\n",
              acked_writes, trials > 0 ? static_cast<double>(acked_writes) / trials : 0.0, killed_before_open,
              model.size());
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
