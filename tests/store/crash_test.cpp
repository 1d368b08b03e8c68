// Crash test of saved progress: a child process plays frames of three writes each against the
// store (joined to an engine's frames) and acknowledges each frame on a pipe once the frame
// has ended and the store said the file holds it; the parent kills it with SIGKILL at a random
// moment, reopens the store and checks that the file is sound, was not set aside, and holds
// every acknowledged frame and no part of a frame: the frames in flight may or may not have
// landed, each whole. The store folder is kept from trial to trial, so each trial also
// reopens a store that has been killed many times before.
//
//   store_crash_test [--trials N] [--seed S] [--max-delay-ms MS] [--full-disk] [--second-copy]
// --full-disk: the folder is on a small tmpfs of its own that the child's writes fill, so most
// commits fail while it plays; the parent frees the space before it checks (needs root, else
// the test says so and passes as skipped). --second-copy: while the child plays, a second
// process opens the same folder; it must be told the folder is in use and its writes must not
// reach the file.
// Prints one line per failed trial and, at the end, "N passed, M failed"; exits 1 on failure.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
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

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random_bits.h"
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

// With a full disk the strings are long, and kept under a few keys of their own, so the
// file grows until the disk is full.
bool g_full_disk = false;
constexpr int kWritesPerFrame = 3;

Op op_for(int trial, int i) {
  const std::string t = std::to_string(trial);
  if (g_full_disk && i % 3 == 1)
    return {Op::set_string, "big" + std::to_string(i % 40),
            std::string(4000 + static_cast<size_t>(i % 7) * 1000, 'b') + t};
  if (i % 7 == 3) return {Op::remove, "k" + t + "_" + std::to_string(i - 3), {}};
  if (i % 5 == 0) return {Op::set_string, "s" + t, std::string(static_cast<size_t>(i % 50), 'v') + std::to_string(i)};
  if (i % 2 == 0) return {Op::set_int, "TotalCoins", i};
  return {Op::set_int, "k" + t + "_" + std::to_string(i), i};
}

void write_op(const Op& op, eng::Store& store) {
  switch (op.kind) {
    case Op::set_int:
      store.set_int(op.key, std::get<std::int32_t>(op.value));
      break;
    case Op::set_string:
      store.set_string(op.key, std::get<std::string>(op.value));
      break;
    case Op::remove:
      store.remove(op.key);
      break;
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

void model_frame(int trial, int frame, Model& model) {
  for (int j = 0; j < kWritesPerFrame; ++j) model_op(op_for(trial, frame * kWritesPerFrame + j), model);
}

// Messages on the pipe: -1 the store opened from its file, -2 it fell back to memory,
// f >= 0 the file holds every frame up to f, -(f + 10) frame f is being committed.
constexpr std::int32_t attempting(std::int32_t frame) { return -(frame + 10); }

// The child: opens the store and plays frames until it is killed, acknowledging each frame
// the file holds.
[[noreturn]] void child(const fs::path& dir, int trial, eng::Durability durability, int ack_fd) {
  eng::log().set_echo(false);
  eng::Engine engine;
  std::unique_ptr<eng::Store> store = eng::Store::open(dir, durability);
  store->join_frames(engine);
  const std::int32_t opened = store->persistent() ? -1 : -2;
  write_all(ack_fd, &opened, sizeof opened);
  for (std::int32_t frame = 0;; ++frame) {
    for (int j = 0; j < kWritesPerFrame; ++j) write_op(op_for(trial, frame * kWritesPerFrame + j), *store);
    const std::int32_t attempt = attempting(frame);
    if (!write_all(ack_fd, &attempt, sizeof attempt)) _exit(3);
    engine.step_frame(1.0f / 60);
    // A failing file is retried once a second at a frame's end; a direct commit here keeps
    // the acknowledgements close to the frames.
    if (store->pending() == 0 || store->commit())
      if (!write_all(ack_fd, &frame, sizeof frame)) _exit(3);
  }
}

// A second copy of the game on the same folder while the first plays: it must be told the
// folder is in use, and what it writes must stay in its memory. Exits 0 when it was told.
[[noreturn]] void second_copy(const fs::path& dir) {
  eng::log().set_echo(false);
  std::unique_ptr<eng::Store> store = eng::Store::open(dir, eng::Durability::process_kill);
  const bool told = store->folder_in_use() && !store->persistent();
  store->set_int("TotalCoins", -12345);
  store->set_string("intruder", "yes");
  store.reset();
  _exit(told ? 0 : 4);
}

bool g_second_copy = false;

struct Trial {
  int acked = -1;      // the last frame the child acknowledged
  int attempted = -1;  // the last frame whose commit the child began
  bool opened = false;
  std::string failure;
};

// The full disk: a ballast file takes all but a little of the tmpfs, so the store's file
// soon cannot grow; the parent removes it before it reopens the store.
fs::path ballast_of(const fs::path& dir) { return dir.parent_path() / "ballast"; }

void fill_the_disk(const fs::path& dir) {
  struct statvfs fs_info {};
  if (statvfs(dir.c_str(), &fs_info) != 0) return;
  const long long free_bytes = static_cast<long long>(fs_info.f_bavail) * static_cast<long long>(fs_info.f_frsize);
  const long long keep = 48 * 1024;
  if (free_bytes <= keep) return;
  const int fd = ::open(ballast_of(dir).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::string block(4096, 'x');
  for (long long left = free_bytes - keep; left > 0; left -= 4096)
    if (::write(fd, block.data(), block.size()) <= 0) break;
  ::close(fd);
}

void free_the_disk(const fs::path& dir) { ::unlink(ballast_of(dir).c_str()); }

// Kills come `delay` after the child has opened the store, or, every fourth trial, after the
// fork, so that some land while the store is being opened and checked.
Trial run_trial(const fs::path& dir, int trial, eng::Durability durability, std::chrono::microseconds delay,
                Model& model) {
  Trial result;
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1, false, "pipe failed"};
  const pid_t pid = fork();
  if (pid < 0) return {-1, -1, false, "fork failed"};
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
  if (g_second_copy && result.opened) {
    const pid_t second = fork();
    if (second == 0) second_copy(dir);
    int second_status = 0;
    waitpid(second, &second_status, 0);
    if (!WIFEXITED(second_status) || WEXITSTATUS(second_status) != 0)
      result.failure = "the second copy was not told the folder is in use";
  }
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
      if (ack <= result.acked || ack > result.attempted) result.failure = "acknowledgements out of order";
      result.acked = ack;
    }
    if (ack <= -10) result.attempted = -ack - 10;
  }
  close(fds[0]);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) result.failure = "the child ended on its own";
  if (!result.failure.empty()) return result;

  // Every acknowledged frame, and perhaps the ones after it up to the last one begun, each
  // whole.
  for (int f = 0; f <= result.acked; ++f) model_frame(trial, f, model);
  if (g_full_disk) free_the_disk(dir);

  const fs::path file = dir / "progress.db";
  eng::log().clear();
  {
    std::unique_ptr<eng::Store> store = eng::Store::open(dir, eng::Durability::process_kill);
    const auto failed = [&result](std::string why) {
      result.failure = std::move(why);
      return result;
    };
    if (!store->persistent()) return failed("the store did not reopen from its file");
    for (const auto& line : eng::log().lines())
      if (line.level == eng::LogLevel::Warning) return failed("warning: " + line.text);
    const Model found = read_store(*store);
    Model candidate = model;
    bool matched = found == candidate;
    for (int f = result.acked + 1; !matched && f <= result.attempted; ++f) {
      model_frame(trial, f, candidate);
      matched = found == candidate;
    }
    if (!matched)
      return failed("the store holds " + std::to_string(found.size()) + " keys, not the " +
                    std::to_string(model.size()) + " after the last acknowledged frame " +
                    std::to_string(result.acked) + " nor those of a whole later frame");
    model = candidate;
  }
  if (const std::string verdict = integrity_of(file); verdict != "ok") {
    result.failure = "integrity check: " + verdict;
    return result;
  }
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("progress.db.corrupt-")) {
      result.failure = "the store was set aside: " + entry.path().string();
      return result;
    }
  if (g_full_disk) fill_the_disk(dir);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int trials = 40;
  unsigned seed = static_cast<unsigned>(time(nullptr));
  int max_delay_ms = 10;
  for (int i = 1; i < argc; i += 2) {
    if (std::string(argv[i]) != "--full-disk" && std::string(argv[i]) != "--second-copy" && i + 1 >= argc) {
      std::fprintf(stderr, "store_crash_test: %s needs a value\n", argv[i]);
      return 2;
    }
    const std::string flag = argv[i];
    if (flag == "--trials")
      trials = std::atoi(argv[i + 1]);
    else if (flag == "--seed")
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (flag == "--max-delay-ms")
      max_delay_ms = std::atoi(argv[i + 1]);
    else if (flag == "--full-disk")
      g_full_disk = --i >= 0;
    else if (flag == "--second-copy")
      g_second_copy = --i >= 0;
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
  fs::path dir = pattern;
  bool mounted = false;
  if (g_full_disk) {
    // A small disk of its own, so filling it harms nothing else.
    if (geteuid() != 0 || mount("pb_crash", dir.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
      std::printf("store crash test with a full disk: skipped (mounting a small tmpfs needs root: %s)\n",
                  geteuid() != 0 ? "not root" : std::strerror(errno));
      fs::remove(dir);
      return 0;
    }
    mounted = true;
    dir /= "paintball";
  }
  std::printf("store crash test%s%s: %d trials, seed %u, kills within %d ms, folder %s\n",
              g_full_disk ? " with a full disk" : "", g_second_copy ? " with a second copy" : "", trials, seed,
              max_delay_ms, dir.c_str());
  std::mt19937_64 random(seed);
  const uint64_t delay_steps = static_cast<uint64_t>(max_delay_ms) * 1000 + 1;

  Model model;
  int passed = 0, failed = 0;
  long long acked_writes = 0, failed_commits = 0;
  int killed_before_open = 0;
  for (int t = 0; t < trials; ++t) {
    const eng::Durability durability = t % 2 == 0 ? eng::Durability::power_loss : eng::Durability::process_kill;
    const Trial r =
        run_trial(dir, t, durability, std::chrono::microseconds(eng::random_bits::below(random, delay_steps)), model);
    acked_writes += (r.acked + 1) * kWritesPerFrame;
    failed_commits += r.attempted - r.acked;
    if (!r.opened) ++killed_before_open;
    if (r.failure.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("trial %d (%s): %s\n", t, t % 2 == 0 ? "flushed each commit" : "flushed at checkpoints",
                  r.failure.c_str());
      // Start the next trial from what the file now holds.
      eng::log().clear();
      if (g_full_disk) free_the_disk(dir);
      model = read_store(*eng::Store::open(dir, eng::Durability::process_kill));
      if (g_full_disk) fill_the_disk(dir);
    }
  }
  std::printf(
      "%lld acknowledged writes checked (%.1f a trial), %lld frames not acknowledged when killed, %d kills "
      "before the store had opened, %zu keys at the end\n",
      acked_writes, trials > 0 ? static_cast<double>(acked_writes) / trials : 0.0, failed_commits, killed_before_open,
      model.size());
  std::error_code ec;
  if (mounted) {
    dir = dir.parent_path();
    umount2(dir.c_str(), MNT_DETACH);
  }
  fs::remove_all(dir, ec);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
