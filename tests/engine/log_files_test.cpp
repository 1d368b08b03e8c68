// The log's files: each line written after the date and time it was logged, and one file per
// launch of the program, the oldest removed so that the latest few are kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test its own log and a scratch directory named after the process id, so processes
// running side by side do not share files. One test logs through set_file into a path chosen by
// launch_log_file, then compares the file with the lines in memory. The other calls
// launch_log_file again and again, writes the files itself and checks which ones remain.
class LogFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pb_log_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    log_.set_echo(false);
  }
  void TearDown() override {
    EXPECT_TRUE(log_.set_file({}));
    fs::remove_all(dir_);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to compare as a list.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
  Log log_;
};

TEST_F(LogFiles, EveryLineOfTheFileCarriesItsTime) {
  // SetUp removes dir_ without making it again, so neither folder exists yet and the calls below
  // have to create them.
  const fs::path file = launch_log_file(dir_ / "state" / "paintball", 5);
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(log_.set_file(file));
  log_.info("paintball 1.0.0, launch 1");
  log_.warning("cannot read the font");
  EXPECT_TRUE(log_.set_file({}));
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  const std::regex stamped(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} (warning: )?\S.*$)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_NE(lines[0].find(" paintball 1.0.0, launch 1"), std::string::npos);
  EXPECT_NE(lines[1].find(" warning: cannot read the font"), std::string::npos);
  EXPECT_EQ(log_.lines().back().text, "cannot read the font") << "memory keeps the line as logged";
}

TEST_F(LogFiles, TheLatestFiveLaunchesAreKept) {
  fs::create_directories(dir_);
  // Must survive the pruning and must not count as one of the five.
  std::ofstream(dir_ / "notes.txt") << "not a log";
  std::vector<fs::path> made;
  for (int launch = 0; launch < 8; ++launch) {
    const fs::path file = launch_log_file(dir_, 5);
    ASSERT_FALSE(file.empty());
    std::ofstream(file) << "launch " << launch << "\n";
    made.push_back(file);
    usleep(2000);  // a new millisecond, a new name
  }
  std::vector<std::string> expected = {"notes.txt"};
  // Of eight launches, indexes 3 to 7 stay. The newest file is one of the five, so the last call
  // may leave only four older logs.
  for (std::size_t i = made.size() - 5; i < made.size(); ++i) expected.push_back(made[i].filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  // This file is already gone from disk; only the form of its name is checked.
  EXPECT_TRUE(std::regex_match(made[0].filename().string(), std::regex(R"(paintball-\d{8}-\d{6}\.\d{3}\.log)")));
}

}  // namespace
}  // namespace eng
