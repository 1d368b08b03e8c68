// The data folder given on the command line: one that cannot keep progress is an error with
// one line and a non-zero exit, and a folder another running copy holds is not shared.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/paintball_main.h"
#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the whole game headless against different data folders and judges it by exit code and error
// text. Each test gets its own temporary folder with a one-command script, and run() leaves the
// output of its latest call in out_ and err_. Two tests fork: one child plays a user who cannot
// write the store, the other a copy of the game that holds it, and they report back through an
// exit status or a pipe.
class DataFolderOption : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pb_data_option_XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    script_ = (folder_ / "launch.txt").string();
    std::ofstream(script_) << "launch\n";
    eng::log().set_echo(false);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }
  // Runs the game headless on the fixture content with `extra` flags; the exit code.
  int run(const std::vector<std::string>& extra) {
    const std::string content = PAINTBALL_FIXTURE_CONTENT;
    std::vector<std::string> args = {"paintball", "--headless", "--content", content, "--script", script_};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    // args must be complete before this loop: growing it later could move the strings and leave
    // argv dangling.
    for (const std::string& a : args) argv.push_back(a.c_str());
    out_.str({});
    err_.str({});
    return paintball_main(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }

  fs::path folder_;
  std::string script_;
  std::ostringstream out_, err_;
};

TEST_F(DataFolderOption, AFolderThatCannotKeepProgressIsAnErrorInOneLine) {
  std::ofstream(folder_ / "a_file") << "not a folder";
  fs::create_symlink(folder_ / "nowhere", folder_ / "dangling");
  fs::create_directory(folder_ / "broken_store");
  // The folder itself is usable here; only the store file inside it leads nowhere.
  fs::create_symlink(folder_ / "nowhere.db", folder_ / "broken_store" / "progress.db");
  struct Case {
    const char* what;
    fs::path dir;
  };
  const std::vector<Case> cases = {
      {"a regular file", folder_ / "a_file"},
      {"a device", "/dev/full"},
      {"a dangling link", folder_ / "dangling"},
      {"a store that is a dangling link", folder_ / "broken_store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(run({"--data-dir", c.dir.string()}), 0) << out_.str();
    const std::string err = err_.str();
    EXPECT_NE(err.find("paintball: --data-dir"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(out_.str().find("passed"), std::string::npos) << "nothing was played";
  }
  // Opening the store for creation through the link would have made this target file.
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.db"));
}

TEST_F(DataFolderOption, AReadOnlyStoreIsAnError) {
  const fs::path dir = folder_ / "saves";
  eng::Store::open(dir)->set_int("TotalCoins", 7);
  // Read-only to a user who cannot write it: nobody when running as root.
  const bool root = geteuid() == 0;
  // This replaces the whole mode, so write access goes for everyone. The rights for others matter
  // when running as root, since the child then reaches the folder as another user.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const auto& item : fs::directory_iterator(dir))
    fs::permissions(item.path(), fs::perms::owner_read | fs::perms::others_read);
  // mkdtemp makes the folder private to its owner; the switched user must pass through it to reach
  // the store and the script.
  chmod(folder_.c_str(), 0755);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root ignores file modes, so the child gives it up, which is why this runs in a fork. The
    // group goes first, because after setuid the process may no longer change it.
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    const int code = run({"--data-dir", dir.string()});
    const bool said = err_.str().find("read-only") != std::string::npos;
    if (!(code != 0 && said)) std::fprintf(stderr, "code %d: %s\n", code, err_.str().c_str());
    // _exit skips the fixture's TearDown, which would delete the folder under the parent. Status
    // 10 means the user switch failed, 11 that the run succeeded or did not say read-only.
    _exit(code != 0 && said ? 0 : 11);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only store must stop the run with a line that says so";
}

TEST_F(DataFolderOption, ASecondCopyOnTheFolderStopsUnlessToldToPlayWithoutSaving) {
  const fs::path dir = folder_ / "saves";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    auto store = eng::Store::open(dir);
    store->set_int("TotalCoins", 70);
    const char ok = store->persistent() ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    // Keeps the store open until the parent kills this process; pause returns after a handled
    // signal, hence the loop.
    for (;;) pause();
  }
  char ok = 0;
  // Blocks until the child has opened the store, so the run below cannot get to the folder first.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  EXPECT_EQ(run({"--data-dir", dir.string()}), 1);
  EXPECT_NE(err_.str().find("is in use by another copy of the game"), std::string::npos) << err_.str();
  EXPECT_EQ(run({"--data-dir", dir.string(), "--no-save"}), 0) << err_.str() << out_.str();

  // SIGKILL lets the child clean up nothing, so its hold on the folder must end with the process.
  // waitpid makes sure it is gone before the folder is tried again.
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(run({"--data-dir", dir.string()}), 0) << err_.str() << out_.str();
  // The 70 coins were saved by the killed child, so they survive without an orderly close and the
  // runs since have not changed them.
  EXPECT_EQ(eng::Store::open(dir)->get_int("TotalCoins"), 70);
}

}  // namespace
}  // namespace app
