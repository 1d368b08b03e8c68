// Finding the content: the places are tried in their order, the first holding scenes/ and
// assets/ wins, a folder the person named is taken or refused but never passed over, and the
// message when nothing is found names every place looked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/content_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Builds throwaway folder trees, feeds the ordered list from content_places() to find_content(),
// and compares the folder chosen or the message given. Two environment variables are part of the
// input and belong to the whole process, so the fixture clears them before and after each test.
// Places are switched on or off by adding or removing their scenes and assets subfolders.
class ContentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs going on side by side out of each other's folders;
    // clearing the path first drops what an interrupted run left.
    root_ = fs::temp_directory_path() / ("pb_content_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    unsetenv("PAINTBALL_CONTENT");
    unsetenv("PAINTBALL_NO_SOURCE_TREE");
  }
  void TearDown() override {
    fs::remove_all(root_);
    unsetenv("PAINTBALL_CONTENT");
    unsetenv("PAINTBALL_NO_SOURCE_TREE");
  }
  // A folder under the test's root; with content when `full`.
  fs::path folder(const std::string& name, bool full) {
    // This only adds: a second call with full set turns an empty folder into one with content, but
    // a call without it empties nothing.
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    if (full) {
      fs::create_directories(dir / "scenes");
      fs::create_directories(dir / "assets");
    }
    return dir;
  }
  fs::path root_;
};

TEST_F(ContentFolder, TheFirstPlaceHoldingContentWinsInTheOrderGiven) {
  const fs::path program = folder("prefix/bin", false) / "paintball";
  const fs::path installed = folder("installed", true), source = folder("source", true);
  struct Case {
    const char* name;
    bool beside, installed_holds, environment;
    std::string given;
    fs::path expect;
  };
  // The expected place follows from the program's path: prefix/bin/paintball leads to
  // prefix/share/paintball.
  const fs::path beside = root_ / "prefix" / "share" / "paintball";
  const fs::path env_dir = folder("env", true), given = folder("given", false);
  const Case cases[] = {
      {"source tree last", false, false, false, "", source},
      {"install folder before the source", false, true, false, "", installed},
      {"beside the program before the install folder", true, true, false, "", beside},
      {"environment before beside", true, true, true, "", env_dir},
      {"--content first, taken as given", true, true, true, given.string(), given},
  };
  // Every row sets the disk and environment anew, because the rows share the same folders.
  // Removing scenes alone disqualifies the install folder, though its assets stay. In the first
  // row only the source is left to find; in the last, the given folder is empty and still wins
  // over four places that hold content.
  for (const Case& c : cases) {
    fs::remove_all(beside);
    if (c.beside) folder("prefix/share/paintball", true);
    fs::remove_all(installed / "scenes");
    if (c.installed_holds) fs::create_directories(installed / "scenes");
    if (c.environment)
      setenv("PAINTBALL_CONTENT", env_dir.c_str(), 1);
    else
      unsetenv("PAINTBALL_CONTENT");
    const ContentLookup found = find_content(content_places(c.given, program, installed, source));
    EXPECT_EQ(found.found, c.expect.lexically_normal()) << c.name;
  }
}

TEST_F(ContentFolder, NothingFoundNamesEveryPlaceLooked) {
  const fs::path program = folder("bin", false) / "paintball";
  const fs::path installed = folder("installed", false), source = folder("source", false);
  ContentLookup found = find_content(content_places("", program, installed, source));
  EXPECT_TRUE(found.found.empty());
  const std::string message = found.not_found_message();
  EXPECT_EQ(message.find('\n'), std::string::npos);
  for (const fs::path& place : {(root_ / "share" / "paintball").lexically_normal(), installed, source})
    EXPECT_NE(message.find(place.string()), std::string::npos) << message;

  // The source tree can be left out, as tests of an installed copy do.
  setenv("PAINTBALL_NO_SOURCE_TREE", "1", 1);
  // The source now holds content, so a lookup that still finds nothing shows that the variable
  // left it out.
  folder("source", true);
  found = find_content(content_places("", program, installed, source));
  EXPECT_TRUE(found.found.empty());
  EXPECT_EQ(found.not_found_message().find(source.string()), std::string::npos);
  // The value counts, not just the variable's presence: with 0 the source tree is searched again.
  setenv("PAINTBALL_NO_SOURCE_TREE", "0", 1);
  EXPECT_EQ(find_content(content_places("", program, installed, source)).found, source);
}

TEST_F(ContentFolder, AnEnvironmentFolderWithoutContentStopsTheLookup) {
  const fs::path empty = folder("empty", false), source = folder("source", true);
  setenv("PAINTBALL_CONTENT", empty.c_str(), 1);
  // The source would win here if the lookup went on past the empty environment folder.
  const ContentLookup found = find_content(content_places("", {}, folder("installed", false), source));
  EXPECT_TRUE(found.found.empty()) << "a named folder is not passed over for another";
  EXPECT_NE(found.not_found_message().find("PAINTBALL_CONTENT"), std::string::npos);
}

}  // namespace
}  // namespace eng
