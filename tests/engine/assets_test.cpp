// Assets across launches: each launch makes its own assets of an ordinary kind, while a kind
// kept for the whole process is made once and handed to every later launch; a failed load is
// never kept, and another content folder starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/assets.h"

namespace {

struct Loads {
  int count = 0;
};

// A kind whose loader counts its calls and fails for the name "missing".
void add_counting_kind(const std::string& kind, Loads& loads, eng::AssetLibrary::Reuse reuse) {
  eng::AssetLibrary::add_kind(
      kind,
      [&loads](std::string_view name, std::string& error) -> std::shared_ptr<void> {
        ++loads.count;
        if (name == "missing") {
          error = "no such thing";
          return nullptr;
        }
        return std::make_shared<std::string>(name);
      },
      reuse);
}

TEST(Assets, AWholeProcessKindIsMadeOnceAndNamedInEveryLaunch) {
  Loads loads;
  add_counting_kind("test whole-process", loads, eng::AssetLibrary::Reuse::whole_process);
  std::string error;
  eng::AssetLibrary first, second;
  const std::shared_ptr<void> a = first.get("test whole-process", "beep", error);
  const std::shared_ptr<void> b = second.get("test whole-process", "beep", error);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b) << "the second launch takes the first one's asset";
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(second.name_of(b.get()), "beep") << "the second launch knows it by its name";
  // A failure is not kept: the next launch tries again.
  EXPECT_FALSE(first.get("test whole-process", "missing", error));
  EXPECT_EQ(error, "no such thing");
  EXPECT_FALSE(second.get("test whole-process", "missing", error));
  EXPECT_EQ(loads.count, 3);
}

TEST(Assets, AnOrdinaryKindIsMadeAfreshForEachLaunch) {
  Loads loads;
  add_counting_kind("test per-launch", loads, eng::AssetLibrary::Reuse::per_launch);
  std::string error;
  eng::AssetLibrary first, second;
  const std::shared_ptr<void> a = first.get("test per-launch", "paintable", error);
  EXPECT_EQ(first.get("test per-launch", "paintable", error), a) << "one launch keeps what it made";
  const std::shared_ptr<void> b = second.get("test per-launch", "paintable", error);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(loads.count, 2);
}

TEST(Assets, AnotherContentFolderForgetsWhatTheProcessKept) {
  Loads loads;
  add_counting_kind("test content", loads, eng::AssetLibrary::Reuse::whole_process);
  const std::filesystem::path previous = eng::AssetLibrary::content_dir();
  std::string error;
  eng::AssetLibrary first;
  const std::shared_ptr<void> a = first.get("test content", "beep", error);
  eng::AssetLibrary::set_content_dir(previous / "elsewhere");
  eng::AssetLibrary second;
  const std::shared_ptr<void> b = second.get("test content", "beep", error);
  eng::AssetLibrary::set_content_dir(previous);
  EXPECT_NE(a, b);
  EXPECT_EQ(loads.count, 2);
}

}  // namespace
