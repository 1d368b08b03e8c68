// What `expect log`, `expect nolog` and `expect logcount` report over a run whose log has
// long outgrown the window the log keeps in memory: the same as if every line were kept.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/paintball_main.h"
#include "platform/engine/log.h"

namespace app {
namespace {

TEST(ScenarioLog, ExpectationsCountLinesThatLeftTheWindow) {
  std::string folder = (std::filesystem::temp_directory_path() / "pb_log_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string script = folder + "/long_run.txt";
  {
    std::ofstream out(script);
    out << "launch\n";
    // Each pause and resume logs a line per probe: far more lines than the window keeps.
    for (int i = 0; i < 40; ++i) out << "pause\nresume\n";
    out << "expect logcount \"probe First.pause\" 40\n"
           "expect log \"probe First.create\"\n"
           "expect nolog \"probe First.destroy\"\n"
           "until logcount \"probe Second.resume\" 40 within 0\n";
  }
  eng::log().set_echo(false);
  eng::log().set_window(16, 1 << 20);
  const std::string content = PAINTBALL_FIXTURE_CONTENT;
  const char* argv[] = {"paintball", "--headless", "--content", content.c_str(), "--script", script.c_str()};
  std::ostringstream out, err;
  const int code = paintball_main(6, argv, out, err);
  eng::log().set_window(eng::Log::kWindowLines, eng::Log::kWindowBytes);
  std::filesystem::remove_all(folder);

  EXPECT_EQ(code, 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("4 passed, 0 failed"), std::string::npos) << out.str();
  EXPECT_LE(eng::log().lines().size(), 16u);
}

}  // namespace
}  // namespace app
