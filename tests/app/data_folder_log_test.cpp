// A data folder whose name holds a newline: the launch line of the log stays one line.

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

// Plays a one-command script headless in a data folder with a newline in its name, then checks
// that the log shows it as a backslash and an n. The script's own expect checks this during the
// run, and the loop afterwards checks it again on the lines kept in the process-wide log.
TEST(DataFolderLog, ANewlineInTheFoldersNameIsEscaped) {
  std::string folder = (std::filesystem::temp_directory_path() / "pb_folder_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string script = folder + "/launch.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the run.
  std::ofstream(script) << "launch\nexpect log \"odd\\\\nname\"\n";
  const std::string data = folder + "/odd\nname";
  eng::log().set_echo(false);
  const std::string content = PAINTBALL_FIXTURE_CONTENT;
  const char* argv[] = {"paintball",  "--headless", "--content", content.c_str(),
                        "--data-dir", data.c_str(), "--script",  script.c_str()};
  std::ostringstream out, err;
  const int code = paintball_main(8, argv, out, err);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  bool seen = false;
  for (const eng::LogLine& line : eng::log().lines()) {
    if (line.text.find("data folder") == std::string::npos) continue;
    seen = true;
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("odd\\nname"), std::string::npos) << line.text;
  }
  // Without this, a log with no data folder line would pass the loop unchecked.
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace app
