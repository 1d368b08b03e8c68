// The debug log keeps a bounded window of lines in memory, while the substrings a caller
// watches are counted over every line, however many have left the window.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"

namespace eng {
namespace {

class LogWindow : public ::testing::Test {
 protected:
  LogWindow() { log_.set_echo(false); }
  Log log_;
};

TEST_F(LogWindow, MemoryKeepsOnlyTheLatestLines) {
  log_.set_window(100, 1 << 20);
  for (int i = 0; i < 10000; ++i) log_.info("match " + std::to_string(i) + " ended");
  ASSERT_EQ(log_.lines().size(), 100u);
  EXPECT_EQ(log_.lines().front().text, "match 9900 ended");
  EXPECT_EQ(log_.lines().back().text, "match 9999 ended");
  EXPECT_EQ(log_.total_lines(), 10000u);

  // The byte bound holds for long lines too.
  log_.set_window(1000, 4096);
  for (int i = 0; i < 50; ++i) log_.warning(std::string(1000, 'w'));
  EXPECT_LE(log_.lines().size(), 4u);
}

TEST_F(LogWindow, TheDefaultWindowIsBounded) {
  for (std::size_t i = 0; i < Log::kWindowLines + 500; ++i) log_.info("line");
  EXPECT_EQ(log_.lines().size(), Log::kWindowLines);
}

TEST_F(LogWindow, WatchedTextIsCountedOverEveryLine) {
  log_.set_window(10, 1 << 20);
  log_.info("launch 1");
  log_.watch("interstitial shown");
  log_.watch("launch");  // a line already in the window counts
  for (int i = 0; i < 500; ++i) {
    log_.info("frame " + std::to_string(i));
    if (i % 5 == 0) log_.info("interstitial shown at " + std::to_string(i));
  }
  EXPECT_EQ(log_.count("interstitial shown"), 100);
  EXPECT_EQ(log_.count("launch"), 1);
  ASSERT_NE(log_.first_with("interstitial shown"), nullptr);
  EXPECT_EQ(*log_.first_with("interstitial shown"), "interstitial shown at 0");
  EXPECT_EQ(log_.first_with("never logged"), nullptr);

  // Unwatched text is looked up in the window only: "launch 1" and frame 3 left it long ago,
  // frames 491 to 499 are the last lines.
  EXPECT_FALSE(log_.contains("launch 1"));
  EXPECT_EQ(log_.count("frame 3"), 0);
  EXPECT_EQ(log_.count("frame 49"), 9);

  log_.clear();
  EXPECT_EQ(log_.count("interstitial shown"), 0);
  EXPECT_EQ(log_.first_with("interstitial shown"), nullptr);
  log_.info("interstitial shown again");
  EXPECT_EQ(log_.count("interstitial shown"), 1) << "the needle stays watched after clear()";
}

TEST(Printable, EscapesControlBytesAndCutsLongText) {
  const struct {
    std::string text;
    std::size_t max;
    std::string shown;
  } cases[] = {
      {"plain", 64, "plain"},
      {std::string("a\0b", 3), 64, "a\\x00b"},
      {"line\nbreak\r\x1b[2J\x7f", 64, "line\\nbreak\\x0D\\x1B[2J\\x7F"},
      {std::string(100, 'x'), 10, "xxxxxxxxxx... (100 bytes)"},
      {"ééééé", 3, "é... (10 bytes)"},  // never cut inside a character
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text, c.max), c.shown);
}

}  // namespace
}  // namespace eng
