// What players' machines do to saved progress: side files left by a run as another user, a
// full disk, two copies of the game on one folder, a kill in the middle of a frame's writes,
// damage the database's own checks cannot see, a write-ahead log of another store, and links
// or pipes planted in the data folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "tests/store/failing_disk.h"
#include "tests/store/store_test_support.h"

namespace eng {
namespace {

using testing::FailingDisk;
using testing::read_file;
using testing::run_in_child;
using testing::TempDir;
using testing::warning_count;
using testing::warnings_with;
using testing::write_file;

namespace fs = std::filesystem;

// The unprivileged user that the root branch of the side file test hands the folder to and then
// becomes.
constexpr uid_t kNobody = 65534;

// A child that opens the store in `dir`, runs `writes`, reports and is then killed.
void write_then_get_killed(const fs::path& dir, const std::function<void(Store&)>& writes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    log().set_echo(false);
    Store* store = Store::open(dir).release();  // never closed: the child dies holding it
    writes(*store);
    // Sent only after the writes have run. It also tells whether the store was using its file,
    // because writes to a store in memory would leave nothing on disk to test.
    const char done = store->persistent() ? 'y' : 'n';
    (void)!::write(fds[1], &done, 1);
    // Keeps the process alive with the store open until SIGKILL, so no destructor runs and the log
    // and index files stay behind as after a crash.
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking for ever.
  close(fds[1]);
  char done = 0;
  const ssize_t n = read(fds[0], &done, 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  // These checks wait until the child is killed and reaped and the pipe is closed, because a
  // failed ASSERT returns from the function at once.
  ASSERT_EQ(n, 1);
  ASSERT_EQ(done, 'y');
}

// Lists the database files that were set aside. A log kept beside one of them is left out, so a
// size of 1 means one store was set aside, with or without its log.
std::vector<fs::path> set_aside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& item : fs::directory_iterator(dir))
    if (const std::string name = item.path().filename().string();
        name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal"))
      out.push_back(item.path());
  return out;
}

// ---- side files another user left behind ----

// Makes the child a user that cannot write root's files: nobody when running as root, else
// the same user with the file made read-only.
struct SideFileCase {
  const char* name;
  bool folder_writable;
};
void PrintTo(const SideFileCase& c, std::ostream* out) { *out << c.name; }

// Runs the same damage against two folders. In a writable one the bad index can be replaced; in a
// read-only one the store can only be opened for reading.
class UnwritableSharedMemoryIndex : public ::testing::TestWithParam<SideFileCase> {};

TEST_P(UnwritableSharedMemoryIndex, NeverSetsTheStoreAsideAndKeepsEveryKey) {
  TempDir dir;
  write_then_get_killed(dir.path(), [](Store& store) {
    store.set_int("TotalCoins", 123);
    store.set_string("tutorial", "watched");
  });
  const fs::path shm = dir.path() / "progress.db-shm";
  ASSERT_TRUE(fs::exists(shm)) << "the killed run leaves its index";
  const bool root = geteuid() == 0;
  // File modes do not stop root, so the root run changes owners and has the child give up its
  // rights. An ordinary user gets the same effect by making the index read-only.
  if (root) {
    // Everything is the player's but the index, left by a run as root.
    for (const auto& item : fs::directory_iterator(dir.path())) {
      if (item.path() != shm) {
        ASSERT_EQ(chown(item.path().c_str(), kNobody, kNobody), 0);
      }
    }
    // The folder must change owner too, or nobody could not replace a file in it even in the
    // writable case.
    ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(shm.c_str(), 0644), 0);
  } else {
    ASSERT_EQ(chmod(shm.c_str(), 0444), 0);
  }
  if (!GetParam().folder_writable) {
    // Files in the folder can still be listed and opened, but none can be created or removed, so
    // the index cannot be replaced.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  }

  // Runs in a child because dropping root cannot be undone in the test process. Each broken
  // expectation adds a phrase to the text, so an empty string means that all of them held.
  const std::string problems = run_in_child([&]() -> std::string {
    // The group is changed first: once the user is nobody, the process no longer has the right to
    // change its group.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return "cannot become nobody";
    log().clear();
    auto store = Store::open(dir.path());
    std::string out;
    if (!store->persistent()) out += "the store fell back to memory; ";
    if (store->get_int("TotalCoins") != 123 || store->get_string("tutorial") != "watched") out += "keys are lost; ";
    if (!set_aside(dir.path()).empty()) out += "the store was set aside; ";
    if (warning_count() != 1) out += std::to_string(warning_count()) + " warnings, not one; ";
    if (GetParam().folder_writable) {
      if (store->read_only() || !store->notice().empty()) out += "the index was not replaced; ";
      if (warnings_with("could not write") != 1) out += "the repair is not told; ";
      // A write and a commit prove that the repaired store really accepts data and does not merely
      // open.
      store->set_int("TotalCoins", 124);
      if (!store->commit()) out += "a write after the repair failed; ";
    } else {
      if (!store->read_only() || store->notice().find("read-only") == std::string::npos)
        out += "not opened read-only with a notice; ";
    }
    return out;
  });
  // Gives the owner write permission again so that the folder can be cleaned up.
  if (!GetParam().folder_writable) chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(problems, "");
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableSharedMemoryIndex,
                         ::testing::Values(SideFileCase{"FolderWritable", true}, SideFileCase{"FolderReadOnly", false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// ---- a full disk ----

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before a test opens its store, as only files opened afterwards pass through the
    // failing layer.
    FailingDisk::install();
    FailingDisk::full = false;
    log().clear();
  }
  // The flag belongs to the whole process, so leaving it set would make later tests fail in their
  // own writes.
  void TearDown() override { FailingDisk::full = false; }
  TempDir dir_;
};

TEST_F(FullDisk, TheGameReadsWhatItWroteAndThePendingWritesLandInOrderWhenSpaceReturns) {
  {
    // Declared before the store and so destroyed after it: the store closes while the engine it
    // has joined still exists.
    Engine engine;
    auto store = Store::open(dir_.path());
    ASSERT_TRUE(store->persistent());
    store->join_frames(engine);
    // This key reaches the file while there is still space, so its removal on the full disk must
    // later take away a stored row and not just cancel a pending write.
    store->set_string("joyStickTouched", "yes");
    engine.step_frame(1.0f / 60);

    FailingDisk::full = true;
    // A minute of play on a full disk, writing every frame.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      store->set_int("TotalCoins", frame);
      if (frame == 10) store->set_string("tutorial", "watched");
      if (frame == 20) store->remove("joyStickTouched");
      if (frame == 30) store->set_int("aztec_Level2", 1);
      engine.step_frame(1.0f / 60);
    }
    EXPECT_EQ(store->get_string("tutorial"), "watched") << "the tutorial reads back its own write";
    // 3600 frames write their own number, so the last value is 3599. It is read back although the
    // file has taken none of these writes.
    EXPECT_EQ(store->get_int("TotalCoins"), 60 * 60 - 1);
    EXPECT_FALSE(store->has("joyStickTouched"));
    EXPECT_TRUE(store->failing());
    EXPECT_NE(store->notice(), "");
    EXPECT_EQ(warning_count(), 1) << "said once, not every frame";
    EXPECT_EQ(warnings_with("progress cannot be saved"), 1);

    FailingDisk::full = false;
    // A failing file is retried at most once a second in real time, which the quick loop above
    // does not use up. Waiting 1100 ms makes the next end of frame try again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    engine.step_frame(1.0f / 60);
    EXPECT_FALSE(store->failing());
    EXPECT_EQ(store->notice(), "");
    // One frame's end must land the whole backlog, not just the newest write.
    EXPECT_EQ(store->pending(), 0u);
  }
  log().clear();
  auto store = Store::open(dir_.path());
  EXPECT_EQ(store->get_int("TotalCoins"), 60 * 60 - 1);
  EXPECT_EQ(store->get_string("tutorial"), "watched");
  EXPECT_EQ(store->get_int("aztec_Level2"), 1);
  EXPECT_FALSE(store->has("joyStickTouched"));
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(FullDisk, DeletingEveryKeyThenWritingLandsAsWritten) {
  // This store joins no engine, so its first two writes go to the file on their own before the
  // disk fills up.
  auto store = Store::open(dir_.path());
  store->set_int("TotalCoins", 5);
  store->set_int("isBot1Purchased", 1);
  FailingDisk::full = true;
  store->remove_all();
  // The order of the held changes matters. Were the removal applied after this write, the 7 would
  // be lost; were it dropped, isBot1Purchased would come back.
  store->set_int("TotalCoins", 7);
  EXPECT_FALSE(store->commit());
  FailingDisk::full = false;
  EXPECT_TRUE(store->commit());
  // The old store has to close first. In a plain assignment the new one would be opened while the
  // old one still held the folder, and would be told that it is in use.
  store.reset();
  store = Store::open(dir_.path());
  EXPECT_EQ(store->get_int("TotalCoins"), 7);
  EXPECT_FALSE(store->has("isBot1Purchased"));
}

TEST_F(FullDisk, AtTheStartIsReportedNotPlayedSilently) {
  // Set before the first open, so even creating the database fails and the store has to run from
  // memory and say so.
  FailingDisk::full = true;
  auto store = Store::open(dir_.path());
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(store->notice().find("Progress is not saved"), std::string::npos) << store->notice();
  EXPECT_NE(store->notice().find("full"), std::string::npos) << store->notice();
  EXPECT_TRUE(set_aside(dir_.path()).empty()) << "a full disk is no reason to set a store aside";
}

// ---- a match's result lands whole ----

TEST(FrameWrites, TheWritesOfAFrameLandTogetherOrNotAtAll) {
  TempDir dir;
  // Killed after the coins of a win, before its level: neither is kept.
  write_then_get_killed(dir.path(), [](Store& store) {
    Engine* engine = new Engine();  // dies with the process, as the store does
    store.join_frames(*engine);
    store.set_int("TotalCoins", 100);
    engine->step_frame(1.0f / 60);
    // No frame ends after this write, so it is still held in memory when the kill comes, and the
    // file keeps the 100 of the finished frame.
    store.set_int("TotalCoins", 600);
  });
  {
    auto store = Store::open(dir.path());
    EXPECT_EQ(store->get_int("TotalCoins"), 100) << "the kill came before the frame ended";
  }
  // Both writes of the frame, then the frame's end: both are kept.
  write_then_get_killed(dir.path(), [](Store& store) {
    Engine* engine = new Engine();
    store.join_frames(*engine);
    store.set_int("TotalCoins", 600);
    store.set_int("aztec_Level2", 1);
    // Ending the frame is the only step that the first run lacked, and it commits the coins and
    // the level together.
    engine->step_frame(1.0f / 60);
  });
  auto store = Store::open(dir.path());
  EXPECT_EQ(store->get_int("TotalCoins"), 600);
  EXPECT_EQ(store->get_int("aztec_Level2"), 1);
}

TEST(FrameWrites, AFailedCommitNeverKeepsHalfAFrame) {
  FailingDisk::install();
  TempDir dir;
  {
    Engine engine;
    auto store = Store::open(dir.path());
    store->join_frames(engine);
    store->set_int("TotalCoins", 100);
    engine.step_frame(1.0f / 60);
    FailingDisk::full = true;
    store->set_int("TotalCoins", 600);
    store->set_int("aztec_Level2", 1);
    engine.step_frame(1.0f / 60);
    // Cleared before the store goes out of scope, so that closing it can write the frame that
    // failed.
    FailingDisk::full = false;
    // What the file holds now, seen by another connection: the frame before, whole.
    sqlite3* db = nullptr;
    // A separate connection sees only what has been committed, while the store itself would answer
    // from its pending writes.
    ASSERT_EQ(sqlite3_open_v2((dir.path() / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // The fixed order lets the rows be compared as one string.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM entries ORDER BY key", -1, &rows, nullptr), SQLITE_OK);
    std::string found;
    while (sqlite3_step(rows) == SQLITE_ROW)
      found += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
               std::to_string(sqlite3_column_int(rows, 1)) + ";";
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // A value of 600, or a row for aztec_Level2, would mean that part of the failed frame had
    // reached the file.
    EXPECT_EQ(found, "TotalCoins=100;");
  }
  auto store = Store::open(dir.path());
  EXPECT_EQ(store->get_int("TotalCoins"), 600) << "the close wrote the pending frame";
  EXPECT_EQ(store->get_int("aztec_Level2"), 1);
}

// ---- two copies on one folder ----

TEST(FolderClaim, ASecondCopyOnTheFolderIsToldItIsInUse) {
  TempDir dir;
  // The temporary store closes at the end of this statement, so it leaves 50 in the file and no
  // claim on the folder.
  Store::open(dir.path())->set_int("TotalCoins", 50);
  // The first pipe tells the parent that the child has the store open; the second only gives the
  // child something to wait on.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    log().set_echo(false);
    auto store = Store::open(dir.path());
    const char ok = store->persistent() ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    // The parent writes nothing to this pipe, and the child's own copy of the write end prevents
    // an end of file, so the child blocks here with the store open until it is killed.
    char any;
    (void)!::read(release[0], &any, 1);
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  log().clear();
  {
    auto second = Store::open(dir.path());
    EXPECT_TRUE(second->folder_in_use());
    EXPECT_FALSE(second->persistent());
    EXPECT_NE(second->notice().find("in use by another copy of the game"), std::string::npos) << second->notice();
    EXPECT_EQ(warning_count(), 1);
  }
  kill(first, SIGKILL);  // the kernel drops a dead copy's claim
  int status = 0;
  // Reaping the child makes sure it is gone, and its claim with it, before the folder is opened
  // again.
  waitpid(first, &status, 0);
  auto after = Store::open(dir.path());
  EXPECT_TRUE(after->persistent());
  EXPECT_EQ(after->get_int("TotalCoins"), 50);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// ---- damage the database's checks cannot see ----

TEST(Checksums, AFileShortenedByOneByteIsReplacedByTheLastVerifiedCopy) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  {
    auto store = Store::open(dir.path());
    store->set_int("TotalCoins", 123);
  }
  ASSERT_TRUE(fs::exists(dir.path() / "progress.db.backup")) << "a clean close leaves a verified copy";
  std::string bytes = read_file(file);
  // With no log beside it, the database file is the only place the cut page could come from, apart
  // from the backup.
  ASSERT_FALSE(fs::exists(dir.path() / "progress.db-wal"));
  write_file(file, bytes.substr(0, bytes.size() - 1));

  log().clear();
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->persistent());
  // The damaged file cannot be relied on for this value, so it shows that the backup was put in
  // place and already held the last write.
  EXPECT_EQ(store->get_int("TotalCoins"), 123);
  EXPECT_EQ(warning_count(), 1);
  EXPECT_EQ(warnings_with("restored the last verified copy"), 1);
  EXPECT_EQ(set_aside(dir.path()).size(), 1u) << "the damaged file is kept";
}

TEST(Checksums, AWriteAheadLogOfAnotherStoreIsRefused) {
  TempDir ours, theirs;
  {
    auto store = Store::open(ours.path());
    store->set_int("TotalCoins", 123);
    store->set_string("tutorial", "watched");
  }
  {
    auto store = Store::open(theirs.path());
    store->set_int("TotalCoins", 1);
  }
  // A clean close would merge the log into the database and remove it. Killing the run leaves a
  // log full of pages that belong to this other store.
  write_then_get_killed(theirs.path(), [](Store& store) {
    for (int i = 0; i < 50; ++i) store.set_int("TotalCoins", 9000 + i);
    store.set_int("isBot3Purchased", 1);
  });
  // The copy throws if the target exists, so it also relies on our store having closed without
  // leaving a log. SQLite's own log checksums do not tie a log to one database, so it could replay
  // this one over our file.
  fs::copy_file(theirs.path() / "progress.db-wal", ours.path() / "progress.db-wal");

  log().clear();
  auto store = Store::open(ours.path());
  ASSERT_TRUE(store->persistent());
  // Replaying the foreign log would give 9049 here and bring in isBot3Purchased.
  EXPECT_EQ(store->get_int("TotalCoins"), 123);
  EXPECT_EQ(store->get_string("tutorial"), "watched");
  EXPECT_FALSE(store->has("isBot3Purchased"));
  EXPECT_EQ(warning_count(), 1);
  const std::vector<fs::path> aside = set_aside(ours.path());
  ASSERT_EQ(aside.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
  EXPECT_TRUE(read_file(aside[0].string() + "-wal") == read_file(theirs.path() / "progress.db-wal"))
      << "the file and the log it was found with are kept";
}

TEST(Checksums, AStoreOfTheEarlierFormatIsReadAndGivenChecksums) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has no sum column, which is what marks the earlier format here. Its two rows cover
    // both value types.
    const char* earlier =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE entries ( key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
        " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR"
        "                       (type = 'string' AND typeof(value) = 'text'))) WITHOUT ROWID;"
        "INSERT INTO entries VALUES ('TotalCoins', 'int', 123), ('tutorial', 'string', 'watched');";
    ASSERT_EQ(sqlite3_exec(db, earlier, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  log().clear();
  {
    auto store = Store::open(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("TotalCoins"), 123);
    EXPECT_EQ(store->get_string("tutorial"), "watched");
    EXPECT_EQ(warning_count(), 0);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  // Without the added column this statement would not even prepare, so the assertion checks the
  // new table layout as well as the rows.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE sum IS NOT NULL", -1, &count, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 2) << "every row carries its checksum now";
  sqlite3_finalize(count);
  sqlite3_close(db);
  // Damage is now found in those rows too.
  std::string bytes = read_file(file);
  write_file(file, bytes.substr(0, bytes.size() - 1));
  // With the backup gone there is nothing to restore, so the warning must say that the file itself
  // is unreadable.
  fs::remove(dir.path() / "progress.db.backup");
  log().clear();
  auto store = Store::open(dir.path());
  EXPECT_EQ(warnings_with("is not a readable progress store"), 1);
}

// ---- the data folder is the player's ----

TEST(DataFolder, IsThePlayersAloneWhateverTheUmask) {
  TempDir dir;
  const fs::path folder = dir.path() / "paintball";
  // A umask of 0 removes no permission bits, so the modes checked below must come from the store
  // and not from the user's settings.
  const mode_t saved = umask(0);
  {
    auto store = Store::open(folder);
    store->set_int("TotalCoins", 1);
    // Checked while the store is open, because the log and index files exist only then; a clean
    // close removes them.
    struct stat st {};
    for (const char* name : {"progress.db", "progress.db-wal", "progress.db-shm", "progress.lock"}) {
      ASSERT_EQ(lstat((folder / name).c_str(), &st), 0) << name;
      // The mask drops the file type bits and leaves only the permissions.
      EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
  }
  // The umask applies to the whole process. It is restored only after the store has closed, so the
  // backup written by that close was also made under 0.
  umask(saved);
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((folder / "progress.db.backup").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DataFolder, LinksAndPipesPlantedThereAreNotFollowed) {
  TempDir dir, elsewhere;
  const fs::path file = dir.path() / "progress.db";
  const fs::path target = elsewhere.path() / "somewhere.db";
  {
    // Opening a dangling link with permission to create would make a new database at its target,
    // outside the data folder.
    fs::create_symlink(target, file);  // dangling
    log().clear();
    auto store = Store::open(dir.path());
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(store->notice(), "");
    EXPECT_FALSE(fs::exists(target)) << "no database was made at the link's target";
    EXPECT_TRUE(fs::is_symlink(file)) << "the link is left as it was";
    fs::remove(file);
  }
  {
    // Now the link leads to a real file that is no database, so its text shows whether anything
    // was written through the link.
    write_file(target, "someone else's file");
    fs::create_symlink(target, file);
    auto store = Store::open(dir.path());
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(read_file(target), "someone else's file");
    fs::remove(file);
  }
  {
    // Opening a pipe for reading normally blocks until a writer appears, so the store has to
    // notice the file type before it opens the file that way.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    auto store = Store::open(dir.path());  // must not hang on the pipe
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(fs::is_fifo(file));
    fs::remove(file);
  }
  {
    // A link in place of the log: the store is not opened through it.
    { Store::open(dir.path())->set_int("TotalCoins", 5); }
    // The clean close above removed the real log, which leaves its name free for the link.
    fs::create_symlink(target, dir.path() / "progress.db-wal");
    auto store = Store::open(dir.path());
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(read_file(target), "someone else's file");
  }
}

// A browser keeps the data folder by copying its files when the page goes; the copy of the
// database file alone, without its write-ahead log, must hold every write by then - the held
// writes of a frame still under way included.
TEST(SaveNow, TheDatabaseFileAloneHoldsEveryWrite) {
  struct Case {
    const char* name;
    bool frame_writes;
  };
  // The second case joins an engine but ends no frame, so its writes are still held in memory when
  // save_now() is called.
  for (const Case c : {Case{"each write on its own", false}, Case{"writes held for the frame's end", true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir, copy;
    Engine engine;
    auto store = Store::open(dir.path());
    ASSERT_TRUE(store->persistent());
    if (c.frame_writes) store->join_frames(engine);
    store->set_int("TotalCoins", 750);
    store->set_string("joyStickTouched", "yes");
    // Removing a key that does not exist must not make the save fail.
    store->remove("missing");
    ASSERT_TRUE(store->save_now());
    EXPECT_EQ(store->pending(), 0u);
    fs::copy_file(dir.path() / "progress.db", copy.path() / "progress.db");
    // The copy can be opened while the original is still open because the claim is on the folder,
    // and this is a different one.
    auto copied = Store::open(copy.path());
    EXPECT_EQ(copied->get_int("TotalCoins"), 750);
    EXPECT_EQ(copied->get_string("joyStickTouched"), "yes");
    // The store goes on writing after it: the next copy holds the new value too.
    store->set_int("TotalCoins", 800);
    ASSERT_TRUE(store->save_now());
    // The copy is closed before its file is overwritten, so that no open connection works on a
    // database that changes beneath it.
    copied.reset();
    fs::copy_file(dir.path() / "progress.db", copy.path() / "progress.db", fs::copy_options::overwrite_existing);
    // Side files left from the first copy would belong to the old database. Removing them means
    // that 800 can only come from the file just copied; a missing file is no error here.
    fs::remove(copy.path() / "progress.db-wal");
    fs::remove(copy.path() / "progress.db-shm");
    EXPECT_EQ(Store::open(copy.path())->get_int("TotalCoins"), 800);
  }
}

}  // namespace
}  // namespace eng
