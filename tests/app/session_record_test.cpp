// The recorder's pieces that a replay relies on bit for bit: numbers and touches written so
// that they read back exactly, the checksum naming what differs, and the checksum seeing each
// kind of state it covers.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/temporary_folder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "replay/session_recorder.h"
#include "replay/state_checksum.h"
#include "scenario/script_values.h"

namespace app {
namespace {

TEST(SessionRecord, NumbersReadBackExactly) {
  for (float v : {1.0f / 60.0f, 0.0166659f, 123456.789f, -3.0e-7f, 1279.99988f, 0.1f, 7.0f})
    EXPECT_EQ(static_cast<float>(*parse_number(exact_number(v))), v) << exact_number(v);
}

// The `touch` command scales canvas points to the screen; a recorded touch must land on the
// very pixel it was felt at, for odd window sizes too.
TEST(SessionRecord, TouchesLandOnTheSamePixel) {
  struct Case {
    glm::ivec2 screen;
    glm::vec2 at;
  };
  const Case cases[] = {{{1280, 720}, {640.5f, 359.25f}},
                        {{800, 480}, {123.456f, 77.7f}},
                        {{1917, 1033}, {1916.9f, 0.3f}},
                        {{540, 1170}, {3.14159f, 1169.99f}}};
  for (const Case& c : cases) {
    const std::string line = feed_line({eng::InputFeed::Kind::FingerDown, 3, true, c.at}, c.screen);
    char change[8], unit[8] = "";
    double dx = 0, dy = 0;
    int id = 0;
    const int read = std::sscanf(line.c_str(), "touch %d %lf %lf %7s %7s", &id, &dx, &dy, change, unit);
    ASSERT_GE(read, 4) << line;
    EXPECT_EQ(id, 3);
    EXPECT_STREQ(change, "down");
    // As the touch command computes it: canvas points scaled to the screen, or pixels as they are.
    const auto x = static_cast<float>(dx), y = static_cast<float>(dy);
    const bool pixels = read == 5 && std::string(unit) == "pixels";
    EXPECT_EQ(pixels ? x : x * static_cast<float>(c.screen.x) / 1280.0f, c.at.x) << line;
    EXPECT_EQ(pixels ? y : y * static_cast<float>(c.screen.y) / 720.0f, c.at.y) << line;
  }
}

TEST(SessionRecord, FirstDifferenceNamesThePart) {
  using Parts = std::vector<ChecksumPart>;
  const Parts base = {{"object A", 1}, {"object A/B", 2}, {"key Coins", 3}, {"random", 4}};
  struct Case {
    Parts now;
    std::string first;
  };
  const Case cases[] = {
      {base, ""},
      {{{"object A", 1}, {"object A/B", 9}, {"key Coins", 7}, {"random", 4}}, "object A/B"},
      {{{"object A", 1}, {"key Coins", 3}, {"random", 4}}, "object A/B (gone)"},
      {{{"object A", 1}, {"object A/B", 2}, {"object A/C", 5}, {"key Coins", 3}, {"random", 4}}, "object A/C (new)"},
      {{{"object A", 1}, {"object A/B", 2}, {"key Coins", 3}, {"random", 5}}, "random"},
  };
  for (const Case& c : cases) EXPECT_EQ(first_difference(base, c.now), c.first);
}

// Each kind of state the checksum covers moves it, and the part that moved is the one named.
TEST(SessionRecord, ChecksumSeesTransformsActivityStoreAndRandomness) {
  eng::Engine engine(7);
  engine.set_service(std::shared_ptr<eng::Store>(eng::Store::open_in_memory()));
  eng::Object* root = engine.create_object("Root");
  eng::Object* child = engine.create_object("Child", root);
  engine.create_object("Child", root);  // a namesake: told apart as Child#1
  engine.require<eng::Store>().set_int("TotalCoins", 10);

  const StateChecksum before = state_checksum(engine);
  EXPECT_EQ(state_checksum(engine).total, before.total);  // reading changes nothing
  const auto changed = [&](const char* what, auto&& change, const std::string& part) {
    const StateChecksum a = state_checksum(engine);
    change();
    const StateChecksum b = state_checksum(engine);
    EXPECT_NE(a.total, b.total) << what;
    EXPECT_EQ(first_difference(a.parts, b.parts), part) << what;
  };
  changed(
      "move",
      [&] {
        child->transform().set_local_position({0, 0, 1e-6f});
      },
      "object Root/Child");
  changed(
      "hide", [&] { engine.find_all_named("Child")[1]->set_active(false); }, "object Root/Child#1");
  changed(
      "save", [&] { engine.require<eng::Store>().set_int("TotalCoins", 11); }, "key TotalCoins");
  changed(
      "draw", [&] { (void)engine.random().value(); }, "random");
  EXPECT_EQ(checksum_hex(0xabcull), "0000000000000abc");
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window sets its size on the launch's input before the recorder hears of the launch: the
// recording must say so, or the replay plays at the reference size and every recorded mouse
// point lands elsewhere.
TEST(SessionRecord, TheScreenSizeOfEachLaunchIsWritten) {
  TemporaryFolder folder("paintball-record-");
  const std::filesystem::path file = folder.path() / "session.txt";
  {
    std::string error;
    FrameDriver frames;
    SessionRecorder recorder(file, error, frames);
    ASSERT_TRUE(recorder.is_open()) << error;
    for (const glm::ivec2 size : {glm::ivec2{800, 480}, glm::ivec2{1280, 720}, glm::ivec2{1917, 1033}}) {
      eng::Engine engine(1);
      eng::Input& input = engine.install_system<eng::Input>();
      input.set_screen_size(size.x, size.y);
      recorder.launched(engine, "Menu", 1);
      input.set_mouse_position({10.0f, 20.0f});
    }
    EXPECT_TRUE(recorder.finish());
  }
  const std::string text = read_text(file);
  EXPECT_NE(text.find("launch \"Menu\"\nscreen 800 480\nmouse at 10 20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("relaunch \"Menu\"\nmouse at 10 20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("relaunch \"Menu\"\nscreen 1917 1033\nmouse at 10 20\n"), std::string::npos) << text;
}

// Records forty launches with files limited to 512 bytes: the opening lines fit, the launches
// do not, so the recording fails only when the recorder ends (it is never finished by hand).
[[noreturn]] void record_past_a_full_disk(const std::filesystem::path& file) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{512, 512};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::exit(3);
  std::string error;
  FrameDriver frames;
  {
    SessionRecorder recorder(file, error, frames);
    if (!recorder.is_open()) std::exit(2);
    for (int i = 0; i < 40; ++i) {
      eng::Engine engine(1);
      eng::Input& input = engine.install_system<eng::Input>();
      recorder.launched(engine, "Menu", 1);
      input.set_mouse_position({10.0f + static_cast<float>(i), 20.0f});
    }
  }
  std::exit(0);
}

// A recording the program leaves to the recorder's end (it stopped on another error) is
// finished there; a write that fails then must reach the log, not vanish with the recorder.
TEST(SessionRecord, AWriteThatFailsAtTheRecordersEndIsLogged) {
  TemporaryFolder folder("paintball-record-");
  EXPECT_EXIT(record_past_a_full_disk(folder.path() / "session.txt"), ::testing::ExitedWithCode(0),
              "the recording .*session.txt could not be written to the end");
}

}  // namespace
}  // namespace app
