#include "platform/store/store.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include "platform/engine/log.h"

namespace eng {

namespace {

constexpr std::string_view kIntType = "int";
// The format of the store file this game writes (see open_file).
constexpr long long kStoreFormat = 1;
constexpr std::string_view kTextType = "string";

// One row per key. `value` has no declared type, so SQLite keeps integers as integers and
// text as text without converting either; the checks keep `type` and the stored value in step.
constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
    " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR"
    "                       (type = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID";

// A key for a log line, in quotes, at most 64 bytes of it.
std::string printable_key(std::string_view key) { return std::string("\"").append(printable(key, 64)).append("\""); }

// The stored integer as the game's 32-bit value; false when another tool stored a wider one.
bool to_int32(sqlite3_int64 stored, std::int32_t& value) {
  if (stored < std::numeric_limits<std::int32_t>::min() || stored > std::numeric_limits<std::int32_t>::max())
    return false;
  value = static_cast<std::int32_t>(stored);
  return true;
}

// Binds text without copying; an empty view binds the empty string, never NULL.
int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Resets a cached statement and drops its bindings when the call that uses it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// What opening the file found.
enum class Verdict {
  usable,       // a store, ready for use
  not_a_store,  // the content is not a store of ours: move it aside and start fresh
  unavailable,  // the file cannot be used now (locked, read-only, I/O error): keep it as it is
};

struct Attempt {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::unavailable;
  std::string reason;
};

// Only proof that the bytes are not a store of ours moves the file aside; a locked,
// read-only or unreadable file might be fine and is left alone.
Verdict verdict_for(int result_code) {
  switch (result_code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Verdict::not_a_store;
    default:
      return Verdict::unavailable;
  }
}

// Runs `sql` and hands back the first column of every row as text.
int query_texts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) rows.emplace_back(column_text(statement, 0));
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Compares the schema with ours: exactly one table, entries, defined by exactly our
// statement (same columns is not enough: another key constraint or collation would make
// writes fail or reads miss rows). Sets `description` to "" when it is ours, to "empty" when
// the database holds nothing yet, else to a one-line description of what is there; returns
// SQLite's code.
int describe_schema(sqlite3* db, std::string& description) {
  std::vector<std::string> objects;
  int rc = query_texts(db,
                       "SELECT type || ' ' || name FROM sqlite_schema"
                       " WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name",
                       objects);
  if (rc != SQLITE_OK) return rc;
  if (objects.empty()) {
    description = "empty";
    return SQLITE_OK;
  }
  if (objects.size() != 1 || objects[0] != "table entries") {
    description = "a database of another kind (holds " + printable(objects[0], 64) +
                  (objects.size() > 1 ? " and " + std::to_string(objects.size() - 1) + " more" : "") + ")";
    return SQLITE_OK;
  }
  std::vector<std::string> definition;
  rc = query_texts(db, "SELECT sql FROM sqlite_schema WHERE name = 'entries'", definition);
  if (rc != SQLITE_OK) return rc;
  if (definition.size() != 1 || definition[0] != kCreateTable)
    description = "a database of another kind (table entries is defined as " +
                  (definition.empty() ? std::string("nothing") : "\"" + printable(definition[0], 96) + "\"") + ")";
  else
    description.clear();
  return SQLITE_OK;
}

// The verdict of PRAGMA integrity_check in one line: "" when the file is sound, else the
// first problem and how many more there are (SQLite lists each on a line of its own).
std::string integrity_problems(const std::vector<std::string>& rows) {
  if (rows.size() == 1 && rows[0] == "ok") return {};
  std::vector<std::string_view> problems;
  for (const std::string& row : rows) {
    std::string_view rest = row;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      if (std::string_view line = rest.substr(0, end); !line.empty()) problems.push_back(line);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  if (problems.empty()) return "no answer from the integrity check";
  std::string out = printable(problems.front(), 120);
  if (problems.size() > 1)
    out += " (and " + std::to_string(problems.size() - 1) + " more problem" + (problems.size() > 2 ? "s" : "") + ")";
  return out;
}

Attempt fail(sqlite3* db, int rc, std::string reason) {
  sqlite3_close_v2(db);
  return {nullptr, verdict_for(rc), std::move(reason)};
}

// Opens `file`, checks that it holds a sound store (creating the table in a new or empty
// database) and sets the journal and flush modes.
Attempt open_file(const std::filesystem::path& file, Durability durability) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fail(db, rc, std::move(reason));
  }
  sqlite3_extended_result_codes(db, 1);
  // Until the file proves to be a store, closing must not fold its write-ahead log into it:
  // a file that is moved aside keeps the exact bytes it had.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game may hold the write lock for the length of one write.
  sqlite3_busy_timeout(db, 2000);
  if (sqlite3_db_readonly(db, "main") == 1) return fail(db, SQLITE_READONLY, "the file is read-only");

  // Reads every page and checks every b-tree, including that each index agrees with its
  // table: one flipped byte in a key is found here, not as a stale read later. The file is
  // a few pages, so the full check costs about what the quick one does.
  std::vector<std::string> check;
  rc = query_texts(db, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (std::string problems = integrity_problems(check); !problems.empty())
    return fail(db, SQLITE_CORRUPT, "damaged: " + problems);

  std::string schema;
  rc = describe_schema(db, schema);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (!schema.empty() && schema != "empty") return fail(db, SQLITE_FORMAT, schema);

  // A file can read well and still refuse every write (a damaged header naming a newer file
  // format): the file itself is writable (checked above), so that is damage. Our table is
  // asked for a write that changes nothing, rolled back; switching the journal mode or
  // creating the table below are writes too.
  const auto write_failed = [&](int code) {
    if ((code & 0xFF) == SQLITE_READONLY) return fail(db, SQLITE_CORRUPT, "refuses writes");
    return fail(db, code, printable(sqlite3_errmsg(db), 120));
  };
  if (schema.empty()) {
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM entries WHERE key = ''", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
    rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
  }

  // Write-ahead logging: a write appends to progress.db-wal and never rewrites the pages
  // a reader or a crash-recovery relies on, so a process killed in the middle of a write
  // leaves the previous value intact and the next open replays every completed write.
  std::vector<std::string> mode;
  rc = query_texts(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return write_failed(rc);
  if (mode.empty() || mode[0] != "wal")
    log_warning("store: " + file.string() + " cannot use write-ahead logging (journal mode " +
                (mode.empty() ? std::string("unknown") : printable(mode[0], 32)) + "); writes stay atomic");

  // Flushing. With WAL, synchronous=NORMAL already survives a killed process: a completed
  // write sits in the operating system's page cache, which outlives the process. It does not
  // survive a power cut or an OS crash, because the WAL is flushed to the device only at
  // checkpoints. The game writes a few keys per menu action or match end, never per frame,
  // so flushing on every commit (synchronous=FULL, one fsync of the WAL per write) costs the
  // player nothing visible and keeps a purchase made just before the battery dies.
  const char* sync =
      durability == Durability::power_loss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, sqlite3_errmsg(db));

  if (schema == "empty") {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
  }
  // The file's format, in its header (PRAGMA user_version): files from before it was recorded
  // hold 0 and the table of format 1. A later format upgrades older files here, step by step,
  // instead of setting them aside; a newer game's file is not written down to ours.
  std::vector<std::string> format;
  rc = query_texts(db, "PRAGMA user_version", format);
  if (rc != SQLITE_OK) return fail(db, rc, sqlite3_errmsg(db));
  if (format.empty() || std::stoll(format[0]) < kStoreFormat) {
    rc = sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(kStoreFormat)).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
  }
  // Ours: closing may checkpoint and remove the log again.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {db, Verdict::usable, {}};
}

bool exists_at_all(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

// The files SQLite keeps next to a database that belong to its content.
constexpr std::string_view kCompanions[] = {"-wal", "-journal"};

// Renames `file`, with its write-ahead log or rollback journal, to a free
// `file`.corrupt-YYYYMMDD-HHMMSS[-N] name and returns that name. Nothing is deleted but the
// shared-memory index, which SQLite rebuilds from the log. Empty on failure, with `error` set.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);

  const auto taken = [](const std::filesystem::path& candidate) {
    if (exists_at_all(candidate)) return true;
    for (std::string_view companion : kCompanions)
      if (exists_at_all(with_suffix(candidate, companion))) return true;
    return false;
  };
  std::filesystem::path aside = with_suffix(file, stamp);
  for (int n = 1; taken(aside); ++n) aside = with_suffix(file, std::string(stamp) + "-" + std::to_string(n));

  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // A log left next to the fresh database would be replayed into it or thrown away by SQLite;
  // either way the set-aside copy would lose it.
  for (std::string_view companion : kCompanions) {
    const std::filesystem::path from = with_suffix(file, companion);
    if (!exists_at_all(from)) continue;
    std::filesystem::rename(from, with_suffix(aside, companion), ec);
    if (ec) {
      error = "cannot move " + from.string() + " along: " + ec.message();
      return {};
    }
  }
  std::filesystem::remove(with_suffix(file, "-shm"), ec);
  return aside;
}

}  // namespace

struct Store::Statements {
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  Statement set, remove, remove_all, list;

  // Prepares every statement; false when the database refuses one.
  bool prepare(sqlite3* db) {
    const auto one = [db](Statement& slot, const char* sql) {
      sqlite3_stmt* statement = nullptr;
      const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
      slot.reset(statement);
      return rc == SQLITE_OK;
    };
    return one(set,
               "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
               " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           one(remove, "DELETE FROM entries WHERE key = ?1") &&
           one(remove_all, "DELETE FROM entries") &&
           one(list, "SELECT key, type, value FROM entries");
  }
};

std::unique_ptr<Store> Store::open(const std::filesystem::path& data_dir, Durability durability) {
  const auto in_memory = [](const std::string& why) {
    log_warning("store: " + why + "; progress of this run is kept in memory only");
    return open_in_memory();
  };

  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) return in_memory("cannot create the data folder " + data_dir.string() + " (" + ec.message() + ")");

  const std::filesystem::path file = data_dir / "progress.db";
  bool moved_once = false;
  for (;;) {
    Attempt attempt;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      attempt = {nullptr, Verdict::not_a_store, "not a regular file"};
    else
      attempt = open_file(file, durability);

    if (attempt.verdict == Verdict::usable) {
      auto store = std::unique_ptr<Store>(new Store(attempt.db, file));
      if (!store->statements_) return in_memory("cannot prepare the queries of " + file.string());
      if (store->load_entries()) {
        log_info("store: progress is kept in " + file.string());
        return store;
      }
      // The checks passed but the rows cannot be read back: as damaged as a failed check.
      attempt = {nullptr, verdict_for(sqlite3_extended_errcode(store->db_)),
                 "cannot read the entries: " + printable(sqlite3_errmsg(store->db_), 120)};
      sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      store.reset();
    }
    if (attempt.verdict == Verdict::unavailable || moved_once)
      return in_memory("cannot use " + file.string() + " (" + attempt.reason + ")");

    std::string error;
    const std::filesystem::path aside = move_aside(file, error);
    if (aside.empty())
      return in_memory(file.string() + " is not a readable progress store (" + attempt.reason +
                       ") and cannot be moved aside (" + error + ")");
    log_warning("store: " + file.string() + " is not a readable progress store (" + attempt.reason +
                "); moved it to " + aside.string() + " and started a fresh store");
    moved_once = true;
  }
}

std::unique_ptr<Store> Store::open_in_memory() { return std::unique_ptr<Store>(new Store(nullptr, {})); }

const char* Store::table_definition() { return kCreateTable; }

Store::Store(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
  if (db_ == nullptr) return;
  sqlite3_extended_result_codes(db_, 1);
  auto statements = std::make_unique<Statements>();
  if (statements->prepare(db_)) statements_ = std::move(statements);
}

Store::~Store() {
  statements_.reset();  // statements first: the connection closes only when none is left
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

bool Store::load_entries() {
  entries_.clear();
  sqlite3_stmt* list = statements_->list.get();
  StatementUse use(list);
  int rc;
  while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
    Held held{ValueType::integer, 0, {}};
    if (column_text(list, 1) == kIntType) {
      held.number = sqlite3_column_int64(list, 2);
    } else {
      held.type = ValueType::text;
      held.text = std::string(column_text(list, 2));
    }
    entries_.insert_or_assign(std::string(column_text(list, 0)), std::move(held));
  }
  return rc == SQLITE_DONE;
}

void Store::warn(std::string_view what, std::string_view key) const {
  log_warning("store: " + std::string(what) + " " + printable_key(key) + ": " + sqlite3_errmsg(db_));
}

int Store::get_int(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.type != ValueType::integer) return 0;
  std::int32_t value = 0;
  if (!to_int32(it->second.number, value))
    log_warning("store: " + printable_key(key) + " holds " + std::to_string(it->second.number) +
                ", outside the 32-bit range; reading 0");
  return value;
}

std::string Store::get_string(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.type != ValueType::text) return {};
  return it->second.text;
}

bool Store::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Store::set_value(std::string_view key, Held value) {
  if (db_ != nullptr) {
    if (!statements_) return;
    sqlite3_stmt* set = statements_->set.get();
    StatementUse use(set);
    const bool is_text = value.type == ValueType::text;
    int rc = bind_text(set, 1, key);
    if (rc == SQLITE_OK) rc = bind_text(set, 2, is_text ? kTextType : kIntType);
    if (rc == SQLITE_OK)
      rc = is_text ? bind_text(set, 3, value.text) : sqlite3_bind_int64(set, 3, value.number);
    if (rc == SQLITE_OK) rc = sqlite3_step(set);
    if (rc != SQLITE_DONE) {
      warn("cannot write", key);
      // A failed statement outside a transaction is rolled back by SQLite; make sure no
      // half-open transaction is left behind to swallow later writes.
      if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
  }
  // The file holds it now (or there is no file): the memory copy follows.
  if (auto it = entries_.find(key); it != entries_.end())
    it->second = std::move(value);
  else
    entries_.emplace(std::string(key), std::move(value));
}

void Store::set_int(std::string_view key, std::int32_t value) { set_value(key, Held{ValueType::integer, value, {}}); }

void Store::set_string(std::string_view key, std::string_view value) {
  set_value(key, Held{ValueType::text, 0, std::string(value)});
}

void Store::remove(std::string_view key) {
  if (db_ != nullptr) {
    if (!statements_) return;
    sqlite3_stmt* remove = statements_->remove.get();
    StatementUse use(remove);
    int rc = bind_text(remove, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(remove);
    if (rc != SQLITE_DONE) {
      warn("cannot delete", key);
      return;
    }
  }
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void Store::remove_all() {
  if (db_ != nullptr) {
    if (!statements_) return;
    sqlite3_stmt* remove_all = statements_->remove_all.get();
    StatementUse use(remove_all);
    if (sqlite3_step(remove_all) != SQLITE_DONE) {
      log_warning(std::string("store: cannot delete every key: ") + sqlite3_errmsg(db_));
      return;
    }
  }
  entries_.clear();
}

std::vector<StoreEntry> Store::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(entries_.size());
  for (const auto& [key, held] : entries_) {
    StoreEntry entry;
    entry.key = key;
    entry.type = held.type;
    if (held.type == ValueType::integer) {
      std::int32_t value = 0;
      to_int32(held.number, value);  // out of range lists as 0, as get_int reads it
      entry.value = value;
    } else {
      entry.value = held.text;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace eng
