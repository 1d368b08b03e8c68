// Opening the store: surviving a killed process, setting aside files that are not a store,
// falling back to memory when the folder or file cannot be used, and failed writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "tests/store/store_test_support.h"

namespace eng {
namespace {

using testing::read_file;
using testing::run_in_child;
using testing::TempDir;
using testing::warning_count;
using testing::warnings_with;
using testing::write_file;

namespace fs = std::filesystem;

// A child process runs `body`, tells the parent whether it succeeded and waits; the parent
// then kills it with SIGKILL, as the system ends an app without warning.
void run_then_get_killed(const std::function<bool()>& body) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // The byte is sent only after the body returns, so the parent cannot kill the child halfway
    // through the work.
    const char done = body() ? 'y' : 'n';
    (void)!::write(fds[1], &done, 1);
    // Keeps the process and its open files alive until SIGKILL; the loop is there because pause
    // returns after a handled signal.
    for (;;) pause();
  }
  // With this copy closed, a child that dies early gives a read of 0 bytes instead of a parent
  // that waits forever.
  close(fds[1]);
  char done = 0;
  const ssize_t n = read(fds[0], &done, 1);
  // Kill and reap come before the assertions, since a failed ASSERT returns at once and would
  // leave the child running.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_EQ(n, 1) << "the child never reported back";
  ASSERT_EQ(done, 'y') << "the child's work failed";
  // Proves the child was ended by the signal and did not exit by itself, which could have closed
  // its files in an orderly way.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// The child opens the store in `dir` and runs `writes` before it is killed.
void write_then_get_killed(const fs::path& dir, const std::function<void(Store&)>& writes) {
  run_then_get_killed([&] {
    // Never closed: the child dies holding it open.
    Store* store = Store::open(dir).release();
    writes(*store);
    // A store that fell back to memory reports false, so the helper fails instead of testing
    // writes that never reached the disk.
    return store->persistent();
  });
}

TEST(StoreDurability, WritesSurviveAProcessKilledRightAfterThem) {
  TempDir dir;
  write_then_get_killed(dir.path(), [](Store& store) {
    store.set_string("tutorial", "watched");
    // Many overwrites of one key: only the last, 200, may be seen after the log is replayed.
    for (int coins = 1; coins <= 200; ++coins) store.set_int("TotalCoins", coins);
    store.set_int("isBot2Purchased", 1);
    store.remove("tutorial");
    store.set_string("fired", "yes");
  });
  // The writes are only in the write-ahead log: the next open has to replay it.
  EXPECT_TRUE(fs::exists(dir.path() / "progress.db-wal"));

  // Counts from here on cover only the reopening.
  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->get_int("TotalCoins"), 200);
  EXPECT_EQ(store->get_int("isBot2Purchased"), 1);
  // The key was set and later removed, so finding it would mean the log was replayed only in part.
  EXPECT_FALSE(store->has("tutorial"));
  EXPECT_EQ(store->get_string("fired"), "yes");
  EXPECT_EQ(warning_count(), 0) << "a killed writer's store is not corrupt";
}

// Writes through SQLite directly, so a test can create files that the store itself would never
// produce.
void make_database(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store of a few dozen pages, closed cleanly, without the backup a clean close leaves
// (so that a damaged copy of it is replaced by a fresh store).
void make_full_store(const fs::path& file) {
  {
    auto store = Store::open(file.parent_path());
    for (int i = 0; i < 400; ++i) store->set_string("key" + std::to_string(i), std::string(200, 'v'));
  }
  fs::remove(file.parent_path() / "progress.db.backup");
}

std::string pseudo_random_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed seed gives the same bytes on every run, so a failure can be repeated. Unsigned
  // arithmetic wraps without undefined behaviour.
  unsigned state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of this kind of generator repeat after a short
    // period.
    b = static_cast<char>(state >> 16);
  }
  return bytes;
}

// One way to leave something unusable at the store's path. The name becomes part of the test name,
// so it must be unique and hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

std::vector<BadFile> bad_files() {
  return {
      {"GarbageBytes", [](const fs::path& f) { write_file(f, pseudo_random_bytes(8192)); }},
      {"PlainText", [](const fs::path& f) { write_file(f, "TotalCoins=1000\n"); }},
      {"StoreCutInHalf",
       [](const fs::path& f) {
         make_full_store(f);
         const std::string bytes = read_file(f);
         ASSERT_GT(bytes.size(), 16384u);
         write_file(f, bytes.substr(0, bytes.size() / 2));
       }},
      {"StoreCutInsideTheHeader",
       [](const fs::path& f) {
         make_full_store(f);
         write_file(f, read_file(f).substr(0, 60));
       }},
      {"StorePageOverwritten",
       [](const fs::path& f) {
         make_full_store(f);
         std::string bytes = read_file(f);
         ASSERT_GT(bytes.size(), 8u * 4096u);
         bytes.replace(6 * 4096, 4096, pseudo_random_bytes(4096));  // a page well past the schema
         write_file(f, bytes);
       }},
      {"KeyBytesFlippedOutOfOrder",
       [](const fs::path& f) {
         // One flipped byte puts a row out of key order: a quick check passes it, and reads
         // of that key and its neighbours would then miss rows that are there.
         make_full_store(f);
         std::string bytes = read_file(f);
         const std::size_t at = bytes.find("key200");
         ASSERT_NE(at, std::string::npos);
         bytes[at + 1] = 'z';
         write_file(f, bytes);
       }},
      {"HeaderRefusingWrites",
       [](const fs::path& f) {
         // The header's write-format byte above 2 (a fuzzer found it): every check reads the
         // file fine, and every write fails with "attempt to write a readonly database".
         make_full_store(f);
         std::string bytes = read_file(f);
         bytes[18] = static_cast<char>(0x81);
         write_file(f, bytes);
       }},
      {"EmptyDatabaseWithAHeaderRefusingWrites",
       [](const fs::path& f) {
         make_database(f, "CREATE TABLE t (x); DROP TABLE t;");
         std::string bytes = read_file(f);
         ASSERT_GE(bytes.size(), 100u);
         bytes[18] = static_cast<char>(0x81);
         write_file(f, bytes);
       }},
      {"DatabaseOfAnotherKind",
       [](const fs::path& f) {
         make_database(f, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3);");
       }},
      {"OurTableNameWithOtherColumns",
       [](const fs::path& f) {
         make_database(f,
                       "CREATE TABLE entries (key TEXT PRIMARY KEY, amount INTEGER);"
                       "INSERT INTO entries VALUES ('TotalCoins', 5);");
       }},
      {"OurColumnsWithoutTheKeyConstraint",
       [](const fs::path& f) {
         // Same column names, no primary key: every write of the store would fail.
         make_database(f,
                       "CREATE TABLE entries (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                       "INSERT INTO entries VALUES ('TotalCoins', 'int', 42);");
       }},
      {"OurColumnsWithACaseBlindKey",
       [](const fs::path& f) {
         // Same columns and checks, keys compared without case: "totalcoins" would overwrite
         // "TotalCoins".
         std::string definition = Store::table_definition();
         const std::string key = "key TEXT PRIMARY KEY NOT NULL";
         definition.replace(definition.find(key), key.size(), key + " COLLATE NOCASE");
         make_database(
             f, (definition + "; INSERT INTO entries (key, type, value) VALUES ('TotalCoins', 'int', 42);").c_str());
       }},
      {"OurTableAndAnotherOne",
       [](const fs::path& f) {
         make_full_store(f);
         make_database(f, "CREATE TABLE extra (x);");
       }},
      {"FolderInItsPlace",
       [](const fs::path& f) {
         fs::create_directory(f);
         write_file(f / "inside.txt", "left by someone");
       }},
  };
}

// The bytes that must survive the move: the file itself, or the file inside the folder.
std::string content_of(const fs::path& path) {
  // Works on the path before the move and on the new one after it, so both results can be compared
  // directly.
  return fs::is_directory(path) ? read_file(path / "inside.txt") : read_file(path);
}

std::vector<fs::path> set_aside_files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& item : fs::directory_iterator(dir)) {
    const std::string name = item.path().filename().string();
    // The log of a moved database is left out, so that each bad file counts once.
    if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal")) out.push_back(item.path());
  }
  // directory_iterator gives no particular order.
  std::sort(out.begin(), out.end());
  return out;
}

// gtest finds this function by argument lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class StoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(StoreBadFile, IsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  GetParam().make(file);
  const std::string before = content_of(file);
  ASSERT_FALSE(before.empty());

  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(store->entries().empty());

  const std::vector<fs::path> aside = set_aside_files(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})")))
      << aside[0];
  EXPECT_TRUE(content_of(aside[0]) == before) << "the set-aside copy must be the original, untouched";

  EXPECT_EQ(warning_count(), 1);
  EXPECT_EQ(warnings_with(file.string() + " is not a readable progress store"), 1);
  EXPECT_EQ(warnings_with(aside[0].string()), 1) << "the warning names where the file went";
  EXPECT_EQ(warnings_with("\n"), 0) << "the warning is one line, however much is wrong";

  store->set_int("TotalCoins", 40);
  store.reset();
  log().clear();
  store = Store::open(dir.path());
  EXPECT_EQ(store->get_int("TotalCoins"), 40);
  EXPECT_EQ(warning_count(), 0);
  EXPECT_EQ(set_aside_files(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreBadFile, ::testing::ValuesIn(bad_files()),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(StoreOpen, OurOwnTableDefinitionIsAccepted) {
  TempDir dir;
  make_database(dir.path() / "progress.db",
                (std::string(Store::table_definition()) +
                 "; INSERT INTO entries (key, type, value) VALUES ('TotalCoins', 'int', 42);")
                    .c_str());
  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->get_int("TotalCoins"), 42);
  EXPECT_EQ(warning_count(), 0);
  EXPECT_TRUE(set_aside_files(dir.path()).empty());
}

TEST(StoreOpen, ManyDamagedPagesGiveOneShortWarningLine) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  make_full_store(file);
  std::string bytes = read_file(file);
  ASSERT_GT(bytes.size(), 12u * 4096u);
  for (std::size_t page = 3; page < 12; ++page)
    for (std::size_t at = page * 4096 + 100; at < (page + 1) * 4096; at += 61)
      bytes[at] = static_cast<char>(~bytes[at]);
  write_file(file, bytes);

  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  ASSERT_EQ(warning_count(), 1);
  const std::string& line = log().lines().back().text;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_LT(line.size(), 400u + 2 * file.string().size()) << line;
}

TEST(StoreOpen, RepeatedBadFilesNeverOverwriteAnEarlierCopy) {
  TempDir dir;
  const std::vector<std::string> contents = {"first bad file", "second bad file", "third bad file"};
  for (const std::string& content : contents) {
    write_file(dir.path() / "progress.db", content);
    // The store closes at the end of each round, before the next round overwrites progress.db.
    auto store = Store::open(dir.path());
    ASSERT_TRUE(store->persistent());
  }
  // Opened within the same second, so the later copies carry a counter.
  std::vector<std::string> kept;
  for (const fs::path& aside : set_aside_files(dir.path())) kept.push_back(read_file(aside));
  // Sorted by content, because the order of the copies' names need not be the order in which they
  // were made.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = contents;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST(StoreOpen, AnEmptyFileIsANewStoreNotABadOne) {
  TempDir dir;
  // SQLite treats a zero-length file as a new database, so there is nothing in it worth setting
  // aside.
  write_file(dir.path() / "progress.db", "");
  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(warning_count(), 0);
  EXPECT_TRUE(set_aside_files(dir.path()).empty());
  store->set_string("tutorial", "watched");
  EXPECT_EQ(store->get_string("tutorial"), "watched");
}

TEST(StoreOpen, CreatesMissingFolders) {
  TempDir dir;
  // Three levels are missing, so creating just the last folder would fail.
  const fs::path nested = dir.path() / "a" / "b" / "paintball";
  auto store = Store::open(nested);
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->file(), nested / "progress.db");
  EXPECT_TRUE(fs::is_regular_file(nested / "progress.db"));
}

TEST(StoreOpen, ASetAsideDatabaseTakesItsWriteAheadLogAlong) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  // A database of another kind whose last writes are still only in its log.
  run_then_get_killed([&] {
    // The connection is never closed: a clean close of the last connection would copy the log into
    // the database and delete it.
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    std::string sql = "PRAGMA journal_mode=WAL; CREATE TABLE scores (points INTEGER);";
    // Each INSERT is a transaction of its own. A hundred small ones stay below SQLite's default
    // checkpoint threshold of 1000 log pages, so the rows remain in the log.
    for (int i = 0; i < 100; ++i) sql += "INSERT INTO scores VALUES (" + std::to_string(i) + ");";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  });
  const fs::path wal = dir.path() / "progress.db-wal";
  ASSERT_TRUE(fs::exists(wal));
  // Both files are read before the store opens, because any SQLite connection to them could fold
  // the log into the database.
  const std::string wal_bytes = read_file(wal);
  const std::string file_bytes = read_file(file);

  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(warning_count(), 1);

  const std::vector<fs::path> aside = set_aside_files(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  // += adds to the file name itself, while / would start a new path component.
  fs::path aside_wal = aside[0];
  aside_wal += "-wal";
  EXPECT_TRUE(read_file(aside[0]) == file_bytes) << "the database was changed before it was moved";
  EXPECT_TRUE(read_file(aside_wal) == wal_bytes) << "the log did not go with its database";

  // The set-aside copy still opens with every row, the ones only in the log included.
  sqlite3* copy = nullptr;
  // SQLite looks for the log under the database's name plus "-wal", so the rows are found only if
  // both files were renamed alike.
  ASSERT_EQ(sqlite3_open(aside[0].c_str(), &copy), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT count(*) FROM scores", -1, &count, nullptr), SQLITE_OK)
      << sqlite3_errmsg(copy);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // Rows 0 to 99. A lost log would show up here as missing rows or a missing table.
  EXPECT_EQ(sqlite3_column_int(count, 0), 100);
  sqlite3_finalize(count);
  sqlite3_close(copy);
}

TEST(StoreOpen, AFolderThatCannotBeCreatedFallsBackToMemory) {
  TempDir dir;
  // A regular file in the middle of the path stops folder creation even for root, which permission
  // bits would not.
  write_file(dir.path() / "blocker", "a file where a folder should be");
  log().clear();
  auto store = Store::open(dir.path() / "blocker" / "paintball");
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(warning_count(), 1);
  EXPECT_EQ(warnings_with("kept in memory only"), 1);
  store->set_int("TotalCoins", 12);
  EXPECT_EQ(store->get_int("TotalCoins"), 12);
  // The fallback must not delete or replace what stands in the way.
  EXPECT_EQ(read_file(dir.path() / "blocker"), "a file where a folder should be");
}

TEST(StoreOpen, ALockedStoreIsLeftAloneAndTheRunUsesMemory) {
  TempDir dir;
  // The temporary store closes at the end of this statement, so no connection is left to compete
  // with the one below.
  Store::open(dir.path())->set_int("TotalCoins", 600);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &holder), SQLITE_OK);
  // The second connection now holds the database exclusively, and the store cannot use it until
  // the lock is released.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(holder);

  log().clear();
  auto store = Store::open(dir.path());
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(warnings_with("kept in memory only"), 1);
  // Moving the file here would take valid progress away from the process that is using it.
  EXPECT_TRUE(set_aside_files(dir.path()).empty()) << "a busy store is not a bad one";
  store.reset();

  // Ending the transaction and closing the connection release the lock, so the next open can reach
  // the file.
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  // The value written before the lock shows that the failed open changed nothing.
  EXPECT_EQ(store->get_int("TotalCoins"), 600);
}

// The child caps the size of any file it writes, so a large write fails the way it does on a
// full disk. The game still reads what it wrote, the store says so once, and the pending
// writes land once the file takes them again.
TEST(StoreErrors, AFailedWriteIsKeptInMemoryAndLandsWhenTheFileTakesItAgain) {
  TempDir dir;
  const std::string problems = run_in_child([&dir]() -> std::string {
    auto store = Store::open(dir.path());
    if (!store->persistent()) return "store not on disk; ";
    store->set_string("tutorial", "watched");

    signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{256 * 1024, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &cap) != 0) return "setrlimit failed; ";
    log().clear();
    store->set_string("bigValue", std::string(1024 * 1024, 'x'));
    store->set_int("TotalCoins", 35);
    store->set_int("TotalCoins", 36);

    std::string out;
    if (warning_count() != 1) out += "expected one warning, got " + std::to_string(warning_count()) + "; ";
    if (warnings_with("progress cannot be saved") != 1) out += "the warning does not say progress is not saved; ";
    if (store->get_string("bigValue").size() != 1024 * 1024) out += "the failed value does not read back; ";
    if (store->get_int("TotalCoins") != 36) out += "a write after the failure does not read back; ";
    if (store->get_string("tutorial") != "watched") out += "an earlier value was lost; ";
    if (!store->failing() || store->notice().empty()) out += "the player is not told; ";

    const rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &lifted) != 0) return "setrlimit failed; ";
    if (!store->commit()) out += "the pending writes did not land once the file took them; ";
    if (store->failing() || !store->notice().empty()) out += "the notice stays; ";
    return out;
  });
  EXPECT_EQ(problems, "");

  auto store = Store::open(dir.path());
  EXPECT_EQ(store->get_string("tutorial"), "watched");
  EXPECT_EQ(store->get_int("TotalCoins"), 36);
  EXPECT_EQ(store->get_string("bigValue").size(), 1024u * 1024u);
}

}  // namespace
}  // namespace eng
