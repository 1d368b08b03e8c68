#pragma once
// The persistent key-value store that keeps the player's progress between runs: integer and
// string entries under text keys, in one SQLite file (progress.db) in the data folder.
// A read never touches the file: the whole table is held in memory, and every write changes
// the memory copy at once, so the game always reads back what it wrote. The file follows in
// transactions: each write is one on its own, or, while the store is joined to the frames
// (join_frames), every write of a frame is one transaction committed when the frame ends, so
// the result of a match (coins and the unlocked level) lands whole or not at all. A write the
// file refuses (a full disk) stays pending in memory and is retried until the file takes it.
// Each row carries a checksum, so damage the database's own checks cannot see is found at
// open; the last verified copy (progress.db.backup, refreshed on each clean close) takes the
// place of a damaged file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Engine;
class FolderLock;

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
// default (0 or the empty string). No call throws.
// Use from one thread at a time (the game uses it from the main thread only).
class Store {
 public:
  // Opens `data_dir`/progress.db, creating the folder (mode 0700) and the file (mode 0600)
  // when missing, claims the folder for this process (FolderLock), checks the whole file
  // (every page and index, that its one table is exactly ours, every row's checksum, and that
  // its write-ahead log belongs to it) and loads the table into memory. Never fails:
  // - a file that is not a readable store (not a database, damaged anywhere, a database of
  //   another shape, a write-ahead log of another store, a folder in its place) is renamed to
  //   progress.db.corrupt-YYYYMMDD-HHMMSS (local time, "-N" added when that name is taken)
  //   with its log and kept; in its place comes the file without the foreign log, else the
  //   last verified backup, else a fresh store; one warning line says which;
  // - side files the process cannot write (a -shm or -wal left by a run as another user) are
  //   replaced by copies of its own, or else the store is opened read-only: a sound store is
  //   never set aside for them;
  // - a progress.db that is a link, a pipe or a device is not followed and not touched;
  // - when the folder cannot be created or claimed, or the file cannot be used, the store
  //   lives in memory for this run only (one warning line); see persistent() and notice().
  static std::unique_ptr<Store> open(const std::filesystem::path& data_dir,
                                     Durability durability = Durability::power_loss);

  // A store that lives in memory only and starts empty; for tests and the scenario runner.
  // `notice`, when given, is what notice() tells the player.
  static std::unique_ptr<Store> open_in_memory(std::string notice = {});

  // The exact statement that defines the store's table; a file whose table was defined
  // otherwise is not a store of ours. For tests and tools.
  static const char* table_definition();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Reads come from memory and cost well under a microsecond. A write changes the memory
  // copy at once and reaches the file in a transaction (at once, or at the end of the frame).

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

  // From now on the writes of one frame are held and committed together at the end of each
  // of the engine's frames (and when the store closes); a kill between two writes of a frame
  // leaves the file as it was before the frame. Until then every write commits at once.
  void join_frames(Engine& engine);
  // Writes every pending change to the file in one transaction; true when the file holds
  // everything the game wrote. On failure the changes stay pending and the store says once,
  // in the log and in notice(), that progress cannot be saved; the next success says it is
  // saved again.
  [[nodiscard]] bool commit();
  // The end of a frame: commits, retrying a failing file at most once a second.
  void frame_ended();
  // Commits what is pending and folds the write-ahead log into the database file, so that
  // the file alone holds every write: for a copy of the folder taken now (a browser's page
  // going away copies it to its storage). True when the file holds everything written.
  [[nodiscard]] bool save_now();
  // Changes the file does not hold yet.
  std::size_t pending() const { return pending_.size() + (pending_clear_ ? 1 : 0); }

  // False when the store lives in memory only (open_in_memory, or the fallback of open).
  bool persistent() const { return !file_.empty(); }
  // True when the file is open but cannot be written (a read-only file or folder).
  bool read_only() const { return read_only_; }
  // True when open found the data folder claimed by another running copy of the game.
  bool folder_in_use() const { return folder_in_use_; }
  // True while the file refuses the pending writes.
  bool failing() const { return failing_; }
  // One line for the player when progress is not being saved (kept in memory, read-only, the
  // folder in use, the disk full); empty while everything the game writes reaches the file.
  std::string notice() const;
  // The database file; empty when the store lives in memory only.
  const std::filesystem::path& file() const { return file_; }
  // The claim on the data folder this store holds (null in memory only); a holder of it keeps
  // the folder claimed after the store closes.
  const std::shared_ptr<FolderLock>& folder_lock() const { return lock_; }

 private:
  struct Statements;
  struct Opening;  // the steps of open() (store.cpp)
  // One key's value as the table holds it. Integers are kept as stored, so a wider value
  // written by another tool still reads as 0 with a warning, as it would from the file.
  struct Held {
    ValueType type;
    std::int64_t number = 0;
    std::string text;
  };
  Store(sqlite3* db, std::filesystem::path file);
  [[nodiscard]] bool load_entries(std::string& damage);
  void set_value(std::string_view key, std::optional<Held> value);
  void written();
  [[nodiscard]] bool write_pending();
  void write_backup();
  std::int64_t checksum(std::string_view key, const Held& held) const;

  sqlite3* db_ = nullptr;  // null for a store in memory only
  std::filesystem::path file_;
  std::unique_ptr<Statements> statements_;
  std::map<std::string, Held, std::less<>> entries_;  // the table, by key in byte order
  // Changes the file does not hold yet: the newest value of each key (none: deleted), after
  // a deletion of every key when pending_clear_ is set.
  std::map<std::string, std::optional<Held>, std::less<>> pending_;
  bool pending_clear_ = false;
  bool hold_writes_ = false;
  std::shared_ptr<FolderLock> lock_;
  std::uint32_t store_id_ = 0;  // mixed into every row's checksum; the file's application id
  Durability durability_ = Durability::power_loss;
  bool read_only_ = false;
  bool folder_in_use_ = false;
  bool verified_ = false;  // the file passed every check at open: it may become the backup
  bool failing_ = false;
  std::string open_notice_;     // why progress is not saved, decided at open
  std::string failure_reason_;  // the file's last refusal while failing_
  std::chrono::steady_clock::time_point last_attempt_{};
};

}  // namespace eng
