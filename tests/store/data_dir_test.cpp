// Choosing the data folder from --data-dir, XDG_DATA_HOME and HOME.

#include "platform/store/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

// Saves XDG_DATA_HOME and HOME and puts them back after each test.
class DataDir : public ::testing::Test {
 protected:
  // Returns nullopt for an unset variable and an empty string for one set to nothing. The value is
  // copied because a later setenv or unsetenv may invalidate the pointer from getenv.
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void put(const char* name, const std::optional<std::string>& value) {
    // No value removes the variable, while an empty string sets it to empty; the cases need both
    // states.
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  void TearDown() override {
    put("XDG_DATA_HOME", xdg_);
    put("HOME", home_);
  }

  // Read while the fixture is being constructed, so the original values are caught before a test
  // body changes them.
  std::optional<std::string> xdg_ = saved("XDG_DATA_HOME");
  std::optional<std::string> home_ = saved("HOME");
};

struct DirCase {
  const char* what;
  const char* override_dir;  // null: no --data-dir
  // nullopt means unset, which is a different case from "".
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string expected;
};

TEST_F(DataDir, FirstAvailableSourceWins) {
  const std::vector<DirCase> cases = {
      {"override beats everything", "/srv/games/pb", "/xdg", "/home/ann", "/srv/games/pb"},
      {"relative override kept as given", "saves", "/xdg", "/home/ann", "saves"},
      {"empty override is no override", "", "/xdg", "/home/ann", "/xdg/paintball"},
      {"XDG_DATA_HOME set", nullptr, "/xdg", "/home/ann", "/xdg/paintball"},
      {"XDG_DATA_HOME empty", nullptr, "", "/home/ann", "/home/ann/.local/share/paintball"},
      {"XDG_DATA_HOME unset", nullptr, std::nullopt, "/home/ann", "/home/ann/.local/share/paintball"},
      {"relative XDG_DATA_HOME ignored", nullptr, "data", "/home/ann", "/home/ann/.local/share/paintball"},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both variables are set or cleared for each case, so nothing carries over from the case
    // before.
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(default_data_dir(c.override_dir), std::filesystem::path(c.expected));
  }
}

TEST_F(DataDir, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
  const passwd* user = getpwuid(getuid());
  // Without a folder in the user database there is no expected value to compare with.
  if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] == '\0')
    GTEST_SKIP() << "this user has no home folder in the user database";
  const std::filesystem::path expected = std::filesystem::path(user->pw_dir) / ".local/share/paintball";
  // A usable XDG_DATA_HOME would be taken before the home folder is looked up.
  unsetenv("XDG_DATA_HOME");
  // Unset and empty HOME must both lead to the user database.
  for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("")}) {
    put("HOME", home);
    EXPECT_EQ(default_data_dir(nullptr), expected);
  }
}

}  // namespace
}  // namespace eng
