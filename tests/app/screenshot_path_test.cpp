// Where a script's `screenshot FILE` may write: under the data folder's screenshots/ or the
// script's folder, a .png, replacing only a picture.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/screenshot_path.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: CTest runs the tests of this file at the same time.
    root = fs::path(::testing::TempDir()) /
           (std::string("screenshot_path_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "data" / "screenshots");
    std::ofstream(root / "scripts" / "play.txt") << "frames 1\n";
    std::ofstream(root / "precious.png") << "not a picture";
    std::ofstream(root / "scripts" / "notes.png") << "my notes";
    std::ofstream(root / "data" / "screenshots" / "old.png", std::ios::binary) << "\x89PNG\r\n\x1a\n....";
  }
  std::optional<fs::path> where(const std::string& file) {
    error.clear();
    return app::screenshot_destination(root / "scripts" / "play.txt", root / "data", file, error);
  }
  fs::path root;
  std::string error;
};

TEST_F(ScreenshotPath, PicturesGoUnderTheDataFoldersScreenshotsOrTheScriptsFolder) {
  const fs::path shots = root / "data" / "screenshots";
  EXPECT_EQ(where((shots / "menu.png").string()), fs::weakly_canonical(shots / "menu.png")) << error;
  EXPECT_EQ(where((shots / "match/end.PNG").string()), fs::weakly_canonical(shots / "match" / "end.PNG"));
  EXPECT_EQ(where((root / "scripts" / "shot.png").string()), fs::weakly_canonical(root / "scripts" / "shot.png"));
  EXPECT_EQ(where((shots / "old.png").string()), fs::weakly_canonical(shots / "old.png")) << "a picture is replaced";
  // A relative name is taken from the working folder.
  const fs::path was = fs::current_path();
  fs::current_path(shots);
  EXPECT_EQ(where("menu.png"), fs::weakly_canonical(shots / "menu.png"));
  EXPECT_FALSE(where("../../precious.png"));
  fs::current_path(was);
}

TEST_F(ScreenshotPath, EverythingElseIsRefusedWithOneLine) {
  const fs::path shots = root / "data" / "screenshots";
  const std::string outside = (root / "precious.png").string();
  for (const std::string& file :
       {(shots / "../../precious.png").string(), (shots / "../screenshots/../store.png").string(), outside,
        std::string("/tmp/x.png"), (shots / "menu.txt").string(), std::string(""),
        (root / "scripts" / "notes.png").string(), (shots / "..").string()}) {
    EXPECT_FALSE(where(file)) << file;
    EXPECT_NE(error.find("screenshot \""), std::string::npos) << file;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // A link inside the folder that points outside is followed, and refused.
  std::error_code ec;
  fs::create_symlink(outside, shots / "link.png", ec);
  if (!ec) {
    EXPECT_FALSE(where((shots / "link.png").string()));
  }
  std::ifstream in(outside);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "not a picture");
}

}  // namespace
