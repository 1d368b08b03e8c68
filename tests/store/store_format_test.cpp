// The store records the format of its file (PRAGMA user_version), so that a later format can
// upgrade saved progress instead of setting it aside. A file written before the format was
// recorded (user_version 0) is the first format: opening it keeps every key, gives the rows their checksums
// and records the current format, 2.

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "tests/store/store_test_support.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The table exactly as the game has written it since the first release (format 0 and 1).
constexpr const char* kFirstReleaseTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
    " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR"
    "                       (type = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID";

void run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

long long user_version(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  long long version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    version = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return version;
}

std::vector<std::string> files_beside(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

// A player's progress as the game saved it before the format was recorded.
const char* const kProgress =
    "INSERT INTO entries VALUES ('TotalCoins', 'int', 12500), ('GetColor', 'int', 3),"
    " ('isBot2Purchased', 'int', 1), ('tutorial', 'string', 'watched'), ('Level', 'int', 7),"
    " ('name', 'string', ''), ('unicode', 'string', 'Ünïcødé ✓')";

TEST(StoreFormat, AFileOfTheFirstFormatKeepsEveryKeyAndIsRecordedAsFormatOne) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  run_sql(file, std::string(kFirstReleaseTable) + "; " + kProgress);
  ASSERT_EQ(user_version(file), 0);

  log().clear();
  {
    auto store = Store::open(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("TotalCoins"), 12500);
    EXPECT_EQ(store->get_int("GetColor"), 3);
    EXPECT_EQ(store->get_int("isBot2Purchased"), 1);
    EXPECT_EQ(store->get_int("Level"), 7);
    EXPECT_EQ(store->get_string("tutorial"), "watched");
    EXPECT_TRUE(store->has("name"));
    EXPECT_EQ(store->get_string("unicode"), "Ünïcødé ✓");
    EXPECT_EQ(store->entries().size(), 7u);
  }
  EXPECT_EQ(user_version(file), 2);
  EXPECT_EQ(testing::warning_count(), 0);
  for (const std::string& name : files_beside(dir.path()))
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << "the old file was set aside as " << name;

  // Opened again: still format 2, still every key.
  auto again = Store::open(dir.path());
  EXPECT_EQ(again->get_int("TotalCoins"), 12500);
  EXPECT_EQ(again->entries().size(), 7u);
}

TEST(StoreFormat, ANewStoreIsTheCurrentFormatAndANewerGamesFileIsNotWrittenDown) {
  TempDir fresh;
  Store::open(fresh.path())->set_int("TotalCoins", 5);
  EXPECT_EQ(user_version(fresh.path() / "progress.db"), 2);

  TempDir newer;
  const fs::path file = newer.path() / "progress.db";
  run_sql(file, std::string(kFirstReleaseTable) + "; " + kProgress + "; PRAGMA user_version = 9");
  {
    auto store = Store::open(newer.path());
    EXPECT_EQ(store->get_int("TotalCoins"), 12500);
  }
  EXPECT_EQ(user_version(file), 9);
}

}  // namespace
}  // namespace eng
