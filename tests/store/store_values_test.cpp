// What the store gives back: defaults, the two value types, deletion, odd keys and values,
// and persistence across closing and reopening the file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/store.h"
#include "tests/store/store_test_support.h"

namespace eng {
namespace {

using testing::TempDir;
using testing::warning_count;

// Runs the store's public calls against a real database file in a temporary folder. The fixture
// opens a new store for each test, and reopen() closes it and opens the same folder again, so that
// later reads can only come from what reached the file. A table of awkward entries is written once
// and checked twice, before and after such a reopening. Two tests go round the store with their
// own SQLite connection: one reads rows back while the store is open, the other inserts rows while
// it is closed. The last test does without the fixture, since an in-memory store has no file.
class StoreValues : public ::testing::Test {
 protected:
  // The log belongs to the whole process, so lines left by an earlier test would be counted here.
  // It is cleared before the open, which makes warnings from the open itself count too. A failed
  // ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    log().clear();
    store_ = Store::open(dir_.path());
    ASSERT_TRUE(store_->persistent());
  }
  // The old store is destroyed before the new one is opened; a plain assignment would open the
  // second while the first still held the file. The log is not cleared, so warning_count() covers
  // the time before and after the reopening. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void reopen() {
    store_.reset();
    store_ = Store::open(dir_.path());
    ASSERT_TRUE(store_->persistent());
  }

  // Declared before store_ and so destroyed after it: the store closes its file before the folder
  // is removed.
  TempDir dir_;
  std::unique_ptr<Store> store_;
};

TEST_F(StoreValues, AbsentKeysReadAsDefaults) {
  store_->set_int("TotalCoins", 250);
  store_->set_string("tutorial", "watched");

  EXPECT_EQ(store_->get_int("SelectLevel"), 0);
  EXPECT_EQ(store_->get_string("fired"), "");
  EXPECT_FALSE(store_->has("SelectLevel"));
  // A stored key does not make its neighbours present.
  EXPECT_EQ(store_->get_int("TotalCoins "), 0);
  // Keys are matched exactly: neither a trailing space nor a different case finds the stored 250.
  EXPECT_EQ(store_->get_int("totalcoins"), 0);
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(StoreValues, StoredEmptyStringIsPresentButReadsEmpty) {
  store_->set_string("joyStickTouched", "");
  // get_string() gives "" for an absent key as well, so only has() can tell the two apart.
  EXPECT_TRUE(store_->has("joyStickTouched"));
  EXPECT_EQ(store_->get_string("joyStickTouched"), "");
  EXPECT_EQ(store_->get_int("joyStickTouched"), 0);

  // A default view has no data pointer at all; it is still the empty key and value, not NULL.
  store_->set_string(std::string_view{}, std::string_view{});
  // The entry was written through a view with a null pointer and is looked up through a literal
  // with a real one; both must name the same key.
  EXPECT_TRUE(store_->has(""));
  EXPECT_EQ(store_->get_string(std::string_view{}), "");
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(StoreValues, ReadingTheOtherTypeGivesTheDefaultAndWritingItReplacesTheType) {
  store_->set_int("GetColor", 3);
  EXPECT_EQ(store_->get_string("GetColor"), "");
  EXPECT_EQ(store_->get_int("GetColor"), 3);

  store_->set_string("GetColor", "12");
  EXPECT_EQ(store_->get_int("GetColor"), 0) << "a string must not be parsed as an integer";
  EXPECT_EQ(store_->get_string("GetColor"), "12");

  store_->set_int("GetColor", 5);
  EXPECT_EQ(store_->get_string("GetColor"), "");
  EXPECT_EQ(store_->get_int("GetColor"), 5);

  // Three writes under two types must leave one entry, holding the last type and value.
  const std::vector<StoreEntry> entries = store_->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, ValueType::integer);
  EXPECT_EQ(std::get<std::int32_t>(entries[0].value), 5);
  EXPECT_EQ(warning_count(), 0) << "a type mismatch is an ordinary read, not a problem";
}

TEST_F(StoreValues, RemoveDeletesOneKeyAndRemoveAllDeletesEveryKey) {
  store_->set_int("TotalCoins", 900);
  store_->set_int("isBot0Purchased", 1);
  store_->set_string("tutorial", "watched");
  store_->set_string("fired", "yes");

  store_->remove("fired");
  // Removing a key that was never stored changes nothing and, by the check at the end, logs
  // nothing.
  store_->remove("never-written");
  EXPECT_FALSE(store_->has("fired"));
  EXPECT_EQ(store_->get_string("fired"), "");
  EXPECT_EQ(store_->get_int("TotalCoins"), 900);
  EXPECT_EQ(store_->get_string("tutorial"), "watched");

  reopen();
  EXPECT_FALSE(store_->has("fired")) << "a deletion must last across runs";
  EXPECT_EQ(store_->entries().size(), 3u);

  store_->remove_all();
  EXPECT_TRUE(store_->entries().empty());
  EXPECT_EQ(store_->get_int("TotalCoins"), 0);
  EXPECT_EQ(store_->get_int("isBot0Purchased"), 0);
  EXPECT_EQ(store_->get_string("tutorial"), "");

  // A write after remove_all() shows that the store still works, and finding it alone after the
  // reopening shows that the older rows left the file too.
  store_->set_int("GetColor", 1);
  reopen();
  ASSERT_EQ(store_->entries().size(), 1u);
  EXPECT_EQ(store_->get_int("GetColor"), 1);
  EXPECT_EQ(store_->get_int("TotalCoins"), 0);
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(StoreValues, EntriesAreListedInKeyOrderWithTheirTypes) {
  store_->set_string("tutorial", "watched");
  store_->set_int("aztec_Level10", 1);
  store_->set_int("aztec_Level2", -4);

  // The order is by the characters of the key, not by number or by time of writing:
  // "aztec_Level10" comes before "aztec_Level2" because '1' sorts before '2', and "tutorial",
  // written first, comes last.
  const std::vector<StoreEntry> entries = store_->entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "aztec_Level10");
  EXPECT_EQ(entries[1].key, "aztec_Level2");
  EXPECT_EQ(std::get<std::int32_t>(entries[1].value), -4);
  EXPECT_EQ(entries[2].key, "tutorial");
  EXPECT_EQ(entries[2].type, ValueType::text);
  EXPECT_EQ(std::get<std::string>(entries[2].value), "watched");
}

// Bytes 1 to 255 in order: every NUL-free byte, including ones that are not valid UTF-8.
std::string every_non_nul_byte() {
  std::string bytes;
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// is_text chooses which of the two values is written and expected; the other is filler. Keys must
// differ from case to case, since the number of stored entries is compared with the number of
// cases.
struct OddEntry {
  const char* what;
  std::string key;
  bool is_text;
  std::int32_t int_value;
  std::string text_value;
};

std::vector<OddEntry> odd_entries() {
  // Each round adds 2 + 3 + 4 = 9 bytes, so the loop stops after 1138 rounds at 10242 bytes,
  // always on a whole character.
  std::string long_utf8;
  while (long_utf8.size() < 10 * 1024) long_utf8 += "é漢🎨";
  // Near twins carry different values, so a store that cut, trimmed or case-folded keys would
  // return the wrong one: 77 and 78 for the long keys, 3, 4 and 5 for the spellings of TotalCoins.
  return {
      {"empty key", "", true, 0, "value under the empty key"},
      {"10 KB key", std::string(10 * 1024, 'k'), false, 77, {}},
      {"10 KB key one byte shorter", std::string(10 * 1024 - 1, 'k'), false, 78, {}},
      {"long multi-byte UTF-8 key", long_utf8, true, 0, long_utf8},
      {"emoji", "paint🎨colour🔫", true, 0, "🟥🟦 splat 💥"},
      {"quotes", R"(it's "quoted" `too`)", true, 0, R"(''"";"')"},
      {"SQL in the key and value", "x'); DROP TABLE entries; --", true, 0, "'); DELETE FROM entries; --"},
      {"newlines and tabs", "line one\nline two\r\n\ttab", true, 0, "a\nb\r\nc\t"},
      {"every non-NUL byte", every_non_nul_byte(), true, 0, every_non_nul_byte()},
      {"surrounding spaces", "  TotalCoins  ", false, 3, {}},
      {"case differs", "totalcoins", false, 4, {}},
      {"plain", "TotalCoins", false, 5, {}},
      {"int32 minimum", "min", false, std::numeric_limits<std::int32_t>::min(), {}},
      {"int32 maximum", "max", false, std::numeric_limits<std::int32_t>::max(), {}},
      {"minus one", "minus one", false, -1, {}},
      {"zero stored", "zero", false, 0, {}},
      {"string that looks like a number", "number text", true, 0, "0042"},
  };
}

void expect_odd_entries(const Store& store, const std::vector<OddEntry>& cases) {
  for (const OddEntry& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the stored zero, which get_int() alone could not tell from an absent key.
    EXPECT_TRUE(store.has(c.key));
    if (c.is_text) {
      EXPECT_EQ(store.get_string(c.key), c.text_value);
      EXPECT_EQ(store.get_int(c.key), 0);
    } else {
      EXPECT_EQ(store.get_int(c.key), c.int_value);
      EXPECT_EQ(store.get_string(c.key), "");
    }
  }
  EXPECT_EQ(store.entries().size(), cases.size()) << "two distinct keys were stored as one";
}

TEST_F(StoreValues, OddKeysAndValuesAreKeptExactlyAcrossReopening) {
  const std::vector<OddEntry> cases = odd_entries();
  for (const OddEntry& c : cases) {
    if (c.is_text)
      store_->set_string(c.key, c.text_value);
    else
      store_->set_int(c.key, c.int_value);
  }
  // The first pass checks the open store, the second what a new one loads from the file.
  expect_odd_entries(*store_, cases);
  reopen();
  expect_odd_entries(*store_, cases);
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(StoreValues, OverwritingKeepsOnlyTheLatestValue) {
  for (int coins = 0; coins <= 1000; coins += 50) store_->set_int("TotalCoins", coins);
  reopen();
  EXPECT_EQ(store_->get_int("TotalCoins"), 1000);
  EXPECT_EQ(store_->entries().size(), 1u);
}

// What a second connection to the file sees: the row for `key`, as "type:value", or "absent".
std::string row_in_file(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it must still be closed;
    // closing a null one does nothing.
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* get = nullptr;
  // Stays as the answer when preparing or stepping fails, so that an error is not taken for an
  // absent row.
  std::string out = "cannot read";
  if (sqlite3_prepare_v2(db, "SELECT type, value FROM entries WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK) {
    // A length of -1 binds up to the first NUL, so this helper suits only keys without one.
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW)
      out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(get, 0))) + ":" +
            reinterpret_cast<const char*>(sqlite3_column_text(get, 1));
    else if (rc == SQLITE_DONE)
      out = "absent";
  }
  // The statement goes before its connection, because sqlite3_close() refuses to close while one
  // is open. The column texts die with it, which is why they were copied into out.
  sqlite3_finalize(get);
  sqlite3_close(db);
  return out;
}

// Reads come from memory; every change must still be in the file when the call returns.
TEST_F(StoreValues, EveryChangeIsInTheFileBeforeTheCallReturns) {
  const std::filesystem::path file = store_->file();
  store_->set_int("TotalCoins", 42);
  EXPECT_EQ(row_in_file(file, "TotalCoins"), "int:42");
  store_->set_string("TotalCoins", "forty-two");
  EXPECT_EQ(row_in_file(file, "TotalCoins"), "string:forty-two");
  store_->set_int("isBot1Purchased", 1);
  store_->remove("TotalCoins");
  EXPECT_EQ(row_in_file(file, "TotalCoins"), "absent");
  EXPECT_EQ(row_in_file(file, "isBot1Purchased"), "int:1");
  store_->remove_all();
  EXPECT_EQ(row_in_file(file, "isBot1Purchased"), "absent");
}

// The memory copy is the table as the file held it at open, rows written by other tools too.
TEST_F(StoreValues, OpeningLoadsEveryRowOfTheFile) {
  // The rows go in while no store is open. The table already exists, because SetUp opened a store
  // on this folder.
  store_.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "progress.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(
          db,
          "INSERT INTO entries (key, type, value) VALUES ('TotalCoins', 'int', 42), ('tutorial', 'string', 'watched'),"
          " ('wide', 'int', 8589934592), ('big', 'string', printf('%.*c', 5000, 'x'))",
          nullptr, nullptr, nullptr),
      SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  reopen();
  EXPECT_EQ(store_->get_int("TotalCoins"), 42);
  EXPECT_EQ(store_->get_string("tutorial"), "watched");
  EXPECT_EQ(store_->get_string("big"), std::string(5000, 'x'));
  EXPECT_EQ(warning_count(), 0);
  // 8589934592 is 2 to the 33rd, whose low 32 bits are all zero, so a silent cut to 32 bits would
  // also read 0. The warning tells the cases apart, and the count of 0 just before shows that it
  // comes from this read and not from loading.
  EXPECT_EQ(store_->get_int("wide"), 0) << "a value wider than 32 bits reads as 0";
  EXPECT_EQ(warning_count(), 1) << "and says so";
  EXPECT_EQ(store_->entries().size(), 4u);
}

TEST(StoreInMemory, BehavesLikeTheFileStoreButIsNotPersistent) {
  auto store = Store::open_in_memory();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file().empty());
  store->set_int("TotalCoins", 10);
  store->set_string("TotalCoins", "ten");
  EXPECT_EQ(store->get_int("TotalCoins"), 0);
  EXPECT_EQ(store->get_string("TotalCoins"), "ten");
  store->remove_all();
  EXPECT_FALSE(store->has("TotalCoins"));
  // Each in-memory store is its own.
  store->set_int("a", 1);
  EXPECT_FALSE(Store::open_in_memory()->has("a"));
}

}  // namespace
}  // namespace eng
