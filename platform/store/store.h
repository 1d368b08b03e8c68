#pragma once
// The persistent key-value store that keeps the player's progress between runs: integer and
// string entries under text keys, in one SQLite file (progress.db) in the data folder.
// Every write is its own transaction and is on disk when the call returns. The whole table is
// also held in memory (loaded at open, updated after each write has reached the file), so a
// read never touches the file: the game reads keys every frame.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// How much a completed write survives.
enum class Durability {
  // The write is flushed to the storage device before the call returns: it survives a killed
  // process, an operating-system crash and a power cut. The game's setting.
  power_loss,
  // The write reaches the operating system before the call returns but is flushed to the
  // device only at checkpoints: it survives a killed process, not a power cut. For tools and
  // throw-away folders where the flush cost matters more than the last few writes.
  process_kill,
};

enum class ValueType { integer, text };

// One stored entry, as listed by Store::entries().
struct StoreEntry {
  std::string key;
  ValueType type;
  std::variant<std::int32_t, std::string> value;  // int32_t for integer, std::string for text
};

// A store of integer and string values under keys. Keys are any byte strings (UTF-8 text in
// practice, several kilobytes long if need be) and are compared byte for byte; values are
// kept exactly as given. Reads of an absent key, or of a key holding the other type, give the
// default (0 or the empty string). Problems reported by the database during a call log one
// warning line naming the key and return the default; no call throws.
// Use from one thread at a time (the game uses it from the main thread only).
class Store {
 public:
  // Opens `data_dir`/progress.db, creating the folder and the file when missing, checks the
  // whole file (every page and index) and that its one table is exactly ours, and loads the
  // table into memory. Never fails:
  // - a file that is not a readable store (not a database, damaged anywhere, a database of
  //   another shape, our table defined with other columns or constraints, a folder in its
  //   place) is renamed to progress.db.corrupt-YYYYMMDD-HHMMSS (local time, "-N" added when
  //   that name is taken) and kept; one warning line names both paths and the first fault,
  //   and a fresh store is created in its place;
  // - when the folder cannot be created or written, or the file cannot be opened for writing,
  //   the store lives in memory for this run only (one warning line); see persistent().
  static std::unique_ptr<Store> open(const std::filesystem::path& data_dir,
                                     Durability durability = Durability::power_loss);

  // A store that lives in memory only and starts empty; for tests and the scenario runner.
  static std::unique_ptr<Store> open_in_memory();

  // The exact statement that defines the store's table; a file whose table was defined
  // otherwise is not a store of ours. For tests and tools.
  static const char* table_definition();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Reads come from memory and cost well under a microsecond; writes cost one SQLite
  // transaction and change the memory copy only once the file holds them, so a write that
  // fails leaves both as they were.

  // The integer under `key`; 0 when absent or when the key holds a string.
  int get_int(std::string_view key) const;
  // Stores `value` under `key`, replacing whatever the key held (of either type).
  void set_int(std::string_view key, std::int32_t value);

  // The string under `key`; empty when absent or when the key holds an integer.
  std::string get_string(std::string_view key) const;
  // Stores `value` under `key`, replacing whatever the key held (of either type).
  void set_string(std::string_view key, std::string_view value);

  // Deletes `key`; it then reads as the default. Deleting an absent key does nothing.
  void remove(std::string_view key);
  // Deletes every key.
  void remove_all();

  // Whether `key` holds a value of either type.
  bool has(std::string_view key) const;
  // Every entry, ordered by key (byte order). For tests and tools.
  std::vector<StoreEntry> entries() const;

  // False when the store lives in memory only (open_in_memory, or the fallback of open).
  bool persistent() const { return !file_.empty(); }
  // The database file; empty when the store lives in memory only.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Statements;
  // One key's value as the table holds it. Integers are kept as stored, so a wider value
  // written by another tool still reads as 0 with a warning, as it would from the file.
  struct Held {
    ValueType type;
    std::int64_t number = 0;
    std::string text;
  };
  Store(sqlite3* db, std::filesystem::path file);
  bool load_entries();
  void set_value(std::string_view key, Held value);
  void warn(std::string_view what, std::string_view key) const;

  sqlite3* db_ = nullptr;  // null for a store in memory only
  std::filesystem::path file_;
  std::unique_ptr<Statements> statements_;
  std::map<std::string, Held, std::less<>> entries_;  // the table, by key in byte order
};

}  // namespace eng
