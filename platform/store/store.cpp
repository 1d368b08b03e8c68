#include "platform/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/browser_save.h"
#include "platform/store/folder_lock.h"

namespace eng {

namespace {

// The file's format, recorded in its header (PRAGMA user_version): 1 is the table without
// checksums (files from before the format was recorded hold 0), 2 the table with them.
constexpr sqlite3_int64 kStoreFormat = 2;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kTextType = "string";

// One row per key. `value` has no declared type, so SQLite keeps integers as integers and
// text as text without converting either; the checks keep `type` and the stored value in step.
// `sum` is the row's checksum (see Store::checksum), written in the same statement as the
// value; the stores of earlier versions had no such column and gain it (ALTER TABLE gives
// exactly this text) when they are first opened.
#define PB_ENTRY_COLUMNS                                                   \
  "CREATE TABLE entries ("                                                 \
  " key TEXT PRIMARY KEY NOT NULL,"                                        \
  " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"                 \
  " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR" \
  "                       (type = 'string' AND typeof(value) = 'text'))"
constexpr const char* kCreateTable = PB_ENTRY_COLUMNS ", sum INTEGER) WITHOUT ROWID";
constexpr const char* kEarlierTable = PB_ENTRY_COLUMNS ") WITHOUT ROWID";
#undef PB_ENTRY_COLUMNS

constexpr std::string_view kBackupSuffix = ".backup";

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
  bool read_only = false;    // opened, but the file or its folder takes no writes
  bool foreign_log = false;  // the write-ahead log belongs to another store
  std::string repaired;      // side files replaced, for the log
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
// the database holds nothing yet, to "earlier" for the table of earlier versions (no
// checksums), else to a one-line description of what is there; returns SQLite's code.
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
  if (definition.size() == 1 && definition[0] == kEarlierTable)
    description = "earlier";
  else if (definition.size() != 1 || definition[0] != kCreateTable)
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
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
  Attempt out;
  out.verdict = verdict_for(rc);
  out.reason = std::move(reason);
  return out;
}

Attempt unavailable(std::string reason) {
  Attempt out;
  out.reason = std::move(reason);
  return out;
}

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

bool exists_at_all(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string errno_text() { return std::strerror(errno); }

// Whether this process may write `path` (opened without following a link).
bool can_write(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The player's files are the player's alone, whatever the umask was when they were made.
void keep_private(const std::filesystem::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) != 0)
    ::chmod(path.c_str(), st.st_mode & 0700);
}

bool sync_path(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes the bytes of `from` to the new file `to` (mode 0600, never through a link) and flushes
// it; false, with `error` set, when either cannot be done.
bool copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) {
    error = "cannot read " + from.string() + " (" + errno_text() + ")";
    return false;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    error = "cannot create " + to.string() + " (" + errno_text() + ")";
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (!ok) error = "cannot copy " + from.string() + " to " + to.string() + " (" + errno_text() + ")";
  ::close(in);
  if (::close(out) != 0 && ok) {
    ok = false;
    error = "cannot write " + to.string() + " (" + errno_text() + ")";
  }
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// Replaces `path`, which this process cannot write, with a copy of its own of the same bytes.
bool replace_with_own_copy(const std::filesystem::path& path, std::string& error) {
  const std::filesystem::path copy = with_suffix(path, ".own");
  ::unlink(copy.c_str());
  if (!copy_to_new_file(path, copy, error)) return false;
  if (::rename(copy.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path.string() + " (" + errno_text() + ")";
    ::unlink(copy.c_str());
    return false;
  }
  return true;
}

// The application id of the database as its own file holds it (offset 68 of the header,
// big-endian), before any write-ahead log is applied; 0 when unknown.
std::uint32_t application_id_in_file(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  unsigned char header[100];
  const ssize_t n = ::pread(fd, header, sizeof header, 0);
  ::close(fd);
  if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return 0;
  return (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) | (std::uint32_t{header[70]} << 8) |
         std::uint32_t{header[71]};
}

std::uint32_t new_store_id() {
  std::random_device device;
  std::uint32_t id = 0;
  while (id == 0 || id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) id = device();
  return id;
}

int exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

int query_int(sqlite3* db, const char* sql, sqlite3_int64& value) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_ERROR : rc);
}

// The checksum of one row: FNV-1a over the store's id, the type, the key and the value, so a
// row changed by damage, or a row of another store, does not match.
std::int64_t row_checksum(std::uint32_t store_id, std::string_view key, bool is_text, std::int64_t number,
                          std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  const auto mix = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  const std::uint64_t key_size = key.size();
  const unsigned char kind = is_text ? 's' : 'i';
  mix(&store_id, sizeof store_id);
  mix(&kind, 1);
  mix(&key_size, sizeof key_size);
  mix(key.data(), key.size());
  if (is_text)
    mix(text.data(), text.size());
  else
    mix(&number, sizeof number);
  return static_cast<std::int64_t>(h);
}

// Checks every row of `db` against its checksum. Sets `damage` to "" when all match, else to
// what does not; rows without a checksum (written by earlier versions) are listed in
// `unsummed`. Returns SQLite's code.
int check_rows(sqlite3* db, std::uint32_t store_id, bool has_sums, std::string& damage,
               std::vector<std::string>* unsummed) {
  sqlite3_stmt* list = nullptr;
  int rc = sqlite3_prepare_v2(
      db, has_sums ? "SELECT key, type, value, sum FROM entries" : "SELECT key, type, value, NULL FROM entries", -1,
      &list, nullptr);
  if (rc != SQLITE_OK) return rc;
  int bad = 0;
  std::string first;
  while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
    const std::string_view key = column_text(list, 0);
    if (sqlite3_column_type(list, 3) == SQLITE_NULL) {
      if (unsummed != nullptr) unsummed->emplace_back(key);
      continue;
    }
    const bool is_text = column_text(list, 1) == kTextType;
    const std::int64_t expected = is_text ? row_checksum(store_id, key, true, 0, column_text(list, 2))
                                          : row_checksum(store_id, key, false, sqlite3_column_int64(list, 2), {});
    if (sqlite3_column_type(list, 3) != SQLITE_INTEGER || sqlite3_column_int64(list, 3) != expected) {
      if (bad++ == 0) first = printable_key(key);
    }
  }
  sqlite3_finalize(list);
  if (rc != SQLITE_DONE) return rc;
  if (bad > 0)
    damage = "damaged: " + std::to_string(bad) + (bad == 1 ? " entry fails" : " entries fail") +
             " its checksum, the first " + first;
  return SQLITE_OK;
}

// Folds the write-ahead log into the database file, so that the file itself holds the store's
// id and table from now on.
void checkpoint(sqlite3* db) { sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr); }

// The file itself: a regular file (not followed through a link), made when there is none so
// that it is the player's alone. A refusal, or nothing when the file may be opened.
std::optional<Attempt> claim_file(const std::filesystem::path& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      Attempt out;
      out.verdict = Verdict::not_a_store;
      out.reason = "not a regular file";
      return out;
    }
    if (S_ISLNK(st.st_mode)) return unavailable("it is a link, and links in the data folder are not followed");
    if (!S_ISREG(st.st_mode)) return unavailable("not a regular file, and it is not followed");
  } else if (errno == ENOENT) {
    // Made here, so it is the player's alone (SQLite gives its side files the same mode).
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return unavailable("cannot create it: " + errno_text());
    ::close(fd);
  } else {
    return unavailable(errno_text());
  }
  keep_private(file);
  return std::nullopt;
}

// A side file this process cannot write (left by a run as another user) would make SQLite
// refuse every read. The folder is ours (we hold its lock), so the index is rebuilt from the
// log and the log is replaced by a copy of our own; failing that, the store opens read-only
// (`out.read_only`). What was repaired goes to `out.repaired`.
std::optional<Attempt> claim_side_files(const std::filesystem::path& file, Attempt& out) {
  struct stat st {};
  for (std::string_view side : {"-wal", "-shm"}) {
    const std::filesystem::path path = with_suffix(file, side);
    if (lstat(path.c_str(), &st) != 0) continue;
    const bool index = side == "-shm";
    if (!S_ISREG(st.st_mode)) {
      if (index && ::unlink(path.c_str()) == 0) {
        out.repaired += (out.repaired.empty() ? "" : "; ") + ("removed " + path.string() + ", which was not a file");
        continue;
      }
      return unavailable(path.string() + " is not a regular file, and it is not followed");
    }
    if (can_write(path)) {
      keep_private(path);
      continue;
    }
    std::string error;
    const bool fixed = index ? ::unlink(path.c_str()) == 0 : replace_with_own_copy(path, error);
    if (fixed)
      out.repaired += (out.repaired.empty() ? "" : "; ") +
                      ((index ? "removed " : "replaced ") + path.string() + ", which this user could not write");
    else
      out.read_only = true;
  }
  return std::nullopt;
}

// The connection to `file` in `db`, read-only when `out.read_only` (which it also sets when
// SQLite finds the file takes no writes).
std::optional<Attempt> connect(const std::filesystem::path& file, Attempt& out, sqlite3*& db) {
  int flags = (out.read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
  std::string name = file.string();
  // Read-only with no log beside it: nothing to replay, and the folder may not take the
  // shared-memory index a log needs, so the file is read as it stands.
  if (out.read_only && !exists_at_all(with_suffix(file, "-wal"))) {
    name = "file:";
    for (const char c : file.string()) {
      if (c == '%' || c == '?' || c == '#') {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        name += escaped;
      } else {
        name += c;
      }
    }
    name += "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fail(db, rc, std::move(reason));
  }
  sqlite3_extended_result_codes(db, 1);
  // Until the file proves to be a store, closing must not fold its write-ahead log into it:
  // a file that is moved aside keeps the exact bytes it had.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another program may hold the write lock for the length of one write.
  sqlite3_busy_timeout(db, 2000);
  if (!out.read_only && sqlite3_db_readonly(db, "main") == 1) out.read_only = true;
  return std::nullopt;
}

// Whether what `db` holds is a sound store: its log its own, every page whole, the schema ours
// or an earlier one (`schema`: see describe_schema). `id` receives the store's id.
std::optional<Attempt> check_store(sqlite3* db, std::uint32_t id_in_file, sqlite3_int64& id, std::string& schema) {
  // The id as the log leaves it against the id the file itself holds: a log copied from
  // another store carries that store's id, and its pages would replace ours.
  int rc = query_int(db, "PRAGMA application_id", id);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (id_in_file != 0 && static_cast<std::uint32_t>(id) != id_in_file) {
    Attempt refused = fail(db, SQLITE_CORRUPT, "its write-ahead log belongs to another store");
    refused.foreign_log = true;
    return refused;
  }

  // Reads every page and checks every b-tree, including that each index agrees with its
  // table: one flipped byte in a key is found here, not as a stale read later. The file is
  // a few pages, so the full check costs about what the quick one does.
  std::vector<std::string> check;
  rc = query_texts(db, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (std::string problems = integrity_problems(check); !problems.empty())
    return fail(db, SQLITE_CORRUPT, "damaged: " + problems);

  rc = describe_schema(db, schema);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (!schema.empty() && schema != "empty" && schema != "earlier") return fail(db, SQLITE_FORMAT, schema);
  return std::nullopt;
}

// A write the store refused: from a file that is itself writable, SQLITE_READONLY is damage.
Attempt write_refused(sqlite3* db, int code) {
  if (code == SQLITE_READONLY) return fail(db, SQLITE_CORRUPT, "refuses writes");
  return fail(db, code, printable(sqlite3_errmsg(db), 120));
}

// A file can read well and still refuse every write (a damaged header naming a newer file
// format): the file itself is writable (checked before), so that is damage. Our table is
// asked for a write that changes nothing, rolled back; switching the journal mode or
// creating the table afterwards are writes too. A refusal for another reason (a lock, a side
// file) is not proof of damage.
std::optional<Attempt> probe_writes(sqlite3* db, const std::string& schema) {
  if (schema.empty() || schema == "earlier") {
    int rc = exec(db, "BEGIN IMMEDIATE; DELETE FROM entries WHERE key = ''");
    if (rc != SQLITE_OK) return write_refused(db, rc);
    rc = exec(db, "ROLLBACK");
    if (rc != SQLITE_OK) return write_refused(db, rc);
  }
  return std::nullopt;
}

std::optional<Attempt> set_journal_and_flushing(sqlite3* db, const std::filesystem::path& file, Durability durability) {
  // Write-ahead logging: a write appends to progress.db-wal and never rewrites the pages
  // a reader or a crash-recovery relies on, so a process killed in the middle of a write
  // leaves the previous value intact and the next open replays every completed write.
  std::vector<std::string> mode;
  int rc = query_texts(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return write_refused(db, rc);
  if (mode.empty() || mode[0] != "wal")
    log_warning("store: " + file.string() + " cannot use write-ahead logging (journal mode " +
                (mode.empty() ? std::string("unknown") : printable(mode[0], 32)) + "); writes stay atomic");

  // Flushing. With WAL, synchronous=NORMAL already survives a killed process: a completed
  // write sits in the operating system's page cache, which outlives the process. It does not
  // survive a power cut or an OS crash, because the WAL is flushed to the device only at
  // checkpoints. The game commits once per frame that wrote something (a menu action, a
  // match end), never every frame, so flushing on every commit (synchronous=FULL, one fsync
  // of the WAL per commit) costs the player nothing visible and keeps a purchase made just
  // before the battery dies.
  const char* sync = durability == Durability::power_loss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  rc = exec(db, sync);
  if (rc != SQLITE_OK) return fail(db, rc, sqlite3_errmsg(db));
  return std::nullopt;
}

std::optional<Attempt> create_or_upgrade(sqlite3* db, const std::string& schema, std::uint32_t& store_id,
                                         bool& has_sums) {
  // A new store, or one of an earlier version: the table (or its checksum column) and an id of
  // its own, in one transaction, then folded into the file so the file carries the id.
  if (schema == "empty" || schema == "earlier" || store_id == 0) {
    if (store_id == 0) store_id = new_store_id();
    std::string sql = "BEGIN IMMEDIATE;";
    if (schema == "empty") sql += std::string(kCreateTable) + ";";
    if (schema == "earlier") sql += "ALTER TABLE entries ADD COLUMN sum INTEGER;";
    sql += "PRAGMA application_id = " + std::to_string(store_id) + "; COMMIT;";
    const int rc = exec(db, sql);
    if (rc != SQLITE_OK) {
      const int code = sqlite3_extended_errcode(db);
      if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
      return write_refused(db, code);
    }
    has_sums = true;
    checkpoint(db);
  }
  // An older format is upgraded above, step by step, instead of being set aside; a newer game's
  // file is not written down to ours.
  sqlite3_int64 format = 0;
  int rc = query_int(db, "PRAGMA user_version", format);
  if (rc != SQLITE_OK) return fail(db, rc, printable(sqlite3_errmsg(db), 120));
  if (format < kStoreFormat) {
    rc = exec(db, "PRAGMA user_version = " + std::to_string(kStoreFormat));
    if (rc != SQLITE_OK) return write_refused(db, sqlite3_extended_errcode(db));
  }
  return std::nullopt;
}

// Opens `file`, checks that it holds a sound store (creating the table in a new or empty
// database, giving a store of an earlier version its checksum column) and sets the journal
// and flush modes. `store_id` receives the id the rows' checksums use.
Attempt open_file(const std::filesystem::path& file, Durability durability, std::uint32_t& store_id, bool& has_sums) {
  if (std::optional<Attempt> refused = claim_file(file)) return std::move(*refused);
  Attempt out;
  out.read_only = !can_write(file);
  if (std::optional<Attempt> refused = claim_side_files(file, out)) return std::move(*refused);

  const std::uint32_t id_in_file = application_id_in_file(file);
  sqlite3* db = nullptr;
  if (std::optional<Attempt> refused = connect(file, out, db)) return std::move(*refused);
  sqlite3_int64 id = 0;
  std::string schema;
  if (std::optional<Attempt> refused = check_store(db, id_in_file, id, schema)) return std::move(*refused);
  has_sums = schema.empty() || schema == "empty";
  store_id = static_cast<std::uint32_t>(id);

  if (out.read_only) {
    if (schema == "empty") return fail(db, SQLITE_READONLY, "the file is read-only and holds no store yet");
    out.db = db;
    out.verdict = Verdict::usable;
    return out;
  }
  if (std::optional<Attempt> refused = probe_writes(db, schema)) return std::move(*refused);
  if (std::optional<Attempt> refused = set_journal_and_flushing(db, file, durability)) return std::move(*refused);
  if (std::optional<Attempt> refused = create_or_upgrade(db, schema, store_id, has_sums)) return std::move(*refused);
  out.db = db;
  out.verdict = Verdict::usable;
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

// Removes a candidate copy that did not prove sound, with whatever SQLite made beside it.
void remove_candidate(const std::filesystem::path& file) {
  for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) ::unlink(with_suffix(file, suffix).c_str());
}

// Holds a frame's writes and commits them when the frame ends.
class FrameWrites : public System {
 public:
  explicit FrameWrites(Store& store) : store_(store) {}
  void frame_end() override { store_.frame_ended(); }

 private:
  Store& store_;
};

}  // namespace

struct Store::Statements {
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  Statement set, remove, remove_all, list, begin, commit, rollback;

  // Prepares every statement; false when the database refuses one. A read-only store of an
  // earlier version (no checksum column) only lists its rows.
  bool prepare(sqlite3* db, bool writable, bool has_sums) {
    const auto one = [db](Statement& slot, const char* sql) {
      sqlite3_stmt* statement = nullptr;
      const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
      slot.reset(statement);
      return rc == SQLITE_OK;
    };
    if (!one(list,
             has_sums ? "SELECT key, type, value, sum FROM entries" : "SELECT key, type, value, NULL FROM entries"))
      return false;
    if (!writable) return true;
    return one(set,
               "INSERT INTO entries (key, type, value, sum) VALUES (?1, ?2, ?3, ?4)"
               " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = excluded.sum") &&
           one(remove, "DELETE FROM entries WHERE key = ?1") && one(remove_all, "DELETE FROM entries") &&
           one(begin, "BEGIN IMMEDIATE") && one(commit, "COMMIT") && one(rollback, "ROLLBACK");
  }
};

// The steps of Store::open: the folder claimed, then the file tried as found and, when it is
// not a store, what takes its place, in this order: the file without its log, the last
// verified copy, a fresh store.
struct Store::Opening {
  enum class Stage { as_found, without_its_log, backup, fresh };

  // A store in memory only, for a run whose progress cannot be kept, and why.
  static std::unique_ptr<Store> in_memory(const std::string& why, bool in_use = false) {
    log_warning("store: " + why + "; progress of this run is kept in memory only");
    auto store = open_in_memory();
    store->open_notice_ = "Progress is not saved: " + why;
    store->folder_in_use_ = in_use;
    return store;
  }

  // The data folder made (the player's alone) and claimed in `lock`; a store in memory when it
  // cannot be.
  static std::unique_ptr<Store> claim_folder(const std::filesystem::path& data_dir, std::shared_ptr<FolderLock>& lock) {
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(data_dir, ec);
    std::filesystem::create_directories(data_dir, ec);
    if (ec) return in_memory("cannot create the data folder " + data_dir.string() + " (" + ec.message() + ")");
    if (!existed) ::chmod(data_dir.c_str(), 0700);  // the player's alone
    std::string why;
    bool in_use = false;
    lock = FolderLock::claim(data_dir, why, in_use);
    if (!lock) return in_memory(why, in_use);
    return nullptr;
  }

  std::unique_ptr<Store> run() {
    for (;;) {
      std::uint32_t store_id = 0;
      bool has_sums = true;
      Attempt attempt = open_file(file, durability, store_id, has_sums);
      if (attempt.verdict == Verdict::usable)
        if (std::unique_ptr<Store> store = take(attempt, store_id, has_sums)) return store;
      if (std::unique_ptr<Store> store = next_candidate(attempt)) return store;
    }
  }

  // The store of a file that opened: itself once its rows read back as they were written, a
  // store in memory when its queries cannot be prepared. Else nothing, and `attempt` says why.
  std::unique_ptr<Store> take(Attempt& attempt, std::uint32_t store_id, bool has_sums) {
    auto store = std::unique_ptr<Store>(new Store(nullptr, file));
    store->db_ = attempt.db;
    store->store_id_ = store_id;
    store->read_only_ = attempt.read_only;
    store->durability_ = durability;
    store->lock_ = lock;
    auto statements = std::make_unique<Statements>();
    if (!statements->prepare(attempt.db, !attempt.read_only, has_sums)) {
      sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      store->file_.clear();
      return in_memory("cannot prepare the queries of " + file.string());
    }
    store->statements_ = std::move(statements);
    std::string damage;
    if (store->load_entries(damage) && damage.empty()) {
      // Ours: closing may checkpoint and remove the log again.
      sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      store->verified_ = !store->read_only_;
      tell_opened(*store, attempt);
      // Checksums for rows of an earlier version; a failed write is the store's own to
      // report (log, notice) and to retry at the end of a frame.
      static_cast<void>(store->commit());
      return store;
    }
    // The checks passed but the rows do not read back, or not as they were written: as
    // damaged as a failed check.
    attempt = Attempt{};
    attempt.verdict = damage.empty() ? verdict_for(sqlite3_extended_errcode(store->db_)) : Verdict::not_a_store;
    attempt.reason = damage.empty() ? "cannot read the entries: " + printable(sqlite3_errmsg(store->db_), 120) : damage;
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    store->pending_.clear();
    store->read_only_ = true;  // closes without writing or making a backup
    store->verified_ = false;
    return nullptr;
  }

  // The log lines of a store that opened: what took the file's place, what was repaired, and
  // whether progress is saved.
  void tell_opened(Store& store, const Attempt& attempt) const {
    if (stage != Stage::as_found) {
      const char* replaced = stage == Stage::without_its_log ? "kept the store as it was without that log"
                             : stage == Stage::backup        ? "restored the last verified copy"
                                                             : "started a fresh store";
      log_warning("store: " + file.string() + " is not a readable progress store (" + first_reason + "); moved it to " +
                  aside.string() + " and " + replaced);
    } else if (!attempt.repaired.empty()) {
      log_warning("store: " + attempt.repaired + "; every key of " + file.string() + " is kept");
    }
    if (store.read_only_) {
      store.open_notice_ = "Progress cannot be saved: " + file.string() + " is read-only";
      log_warning("store: " + file.string() + " cannot be written; progress is read from it and kept in memory");
    } else {
      log_info("store: progress is kept in " + file.string());
    }
  }

  // After a file that is no store: the next one put in its place, or a store in memory when
  // there is none left to try.
  std::unique_ptr<Store> next_candidate(const Attempt& attempt) {
    std::error_code ec;
    if (stage == Stage::as_found) {
      if (attempt.verdict == Verdict::unavailable)
        return in_memory("cannot use " + file.string() + " (" + attempt.reason + ")");
      first_reason = attempt.reason;
      std::string error;
      aside = move_aside(file, error);
      if (aside.empty())
        return in_memory(file.string() + " is not a readable progress store (" + attempt.reason +
                         ") and cannot be moved aside (" + error + ")");
      // The file without its log, when it had one: all but the writes since the last checkpoint.
      stage =
          exists_at_all(with_suffix(aside, "-wal")) && std::filesystem::file_size(with_suffix(aside, "-wal"), ec) > 0
              ? Stage::without_its_log
              : Stage::backup;
    } else if (stage == Stage::fresh) {
      return in_memory("cannot make a fresh store in " + file.string() + " (" + attempt.reason + ")");
    } else {
      remove_candidate(file);
      stage = stage == Stage::without_its_log ? Stage::backup : Stage::fresh;
    }
    std::string error;
    if (stage == Stage::without_its_log && !copy_to_new_file(aside, file, error)) stage = Stage::backup;
    if (stage == Stage::backup && (!exists_at_all(backup) || !copy_to_new_file(backup, file, error))) {
      remove_candidate(file);
      stage = Stage::fresh;
    }
    return nullptr;
  }

  const std::filesystem::path file;
  const std::filesystem::path backup;
  const Durability durability;
  const std::shared_ptr<FolderLock> lock;
  Stage stage = Stage::as_found;
  std::filesystem::path aside{};  // where the file that was no store went
  std::string first_reason{};     // why it was no store
};

std::unique_ptr<Store> Store::open(const std::filesystem::path& data_dir, Durability durability) {
  std::shared_ptr<FolderLock> lock;
  if (std::unique_ptr<Store> in_memory = Opening::claim_folder(data_dir, lock)) return in_memory;
  const std::filesystem::path file = data_dir / "progress.db";
  Opening opening{file, with_suffix(file, kBackupSuffix), durability, lock};
  return opening.run();
}

std::unique_ptr<Store> Store::open_in_memory(std::string notice) {
  auto store = std::unique_ptr<Store>(new Store(nullptr, {}));
  store->open_notice_ = std::move(notice);
  return store;
}

const char* Store::table_definition() { return kCreateTable; }

Store::Store(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

Store::~Store() {
  if (db_ != nullptr && !read_only_) {
    if (!commit())
      log_warning("store: " + std::to_string(pending()) + " changes could not be saved to " + file_.string() +
                  " before it closed");
    else
      write_backup();
  }
  statements_.reset();  // statements first: the connection closes only when none is left
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

std::int64_t Store::checksum(std::string_view key, const Held& held) const {
  return row_checksum(store_id_, key, held.type == ValueType::text, held.number, held.text);
}

bool Store::load_entries(std::string& damage) {
  entries_.clear();
  sqlite3_stmt* list = statements_->list.get();
  StatementUse use(list);
  int rc;
  int bad = 0;
  std::string first;
  while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
    Held held{ValueType::integer, 0, {}};
    if (column_text(list, 1) == kIntType) {
      held.number = sqlite3_column_int64(list, 2);
    } else {
      held.type = ValueType::text;
      held.text = std::string(column_text(list, 2));
    }
    std::string key(column_text(list, 0));
    if (sqlite3_column_type(list, 3) == SQLITE_NULL) {
      // Written by an earlier version: accepted, and given its checksum.
      if (!read_only_) pending_.insert_or_assign(key, held);
    } else if (sqlite3_column_type(list, 3) != SQLITE_INTEGER || sqlite3_column_int64(list, 3) != checksum(key, held)) {
      if (bad++ == 0) first = printable_key(key);
    }
    entries_.insert_or_assign(std::move(key), std::move(held));
  }
  if (bad > 0)
    damage = "damaged: " + std::to_string(bad) + (bad == 1 ? " entry fails" : " entries fail") +
             " its checksum, the first " + first;
  return rc == SQLITE_DONE;
}

// Writes a verified copy of the store to progress.db.backup: a new file, checked as a whole,
// flushed, then renamed over the previous copy, so a copy on disk is always a whole one.
void Store::write_backup() {
  if (db_ == nullptr || read_only_ || !verified_ || failing_ || pending() > 0) return;
  const std::filesystem::path backup = with_suffix(file_, kBackupSuffix);
  const std::filesystem::path next = with_suffix(file_, ".backup-new");
  remove_candidate(next);
  const int fd = ::open(next.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::close(fd);
  sqlite3* copy = nullptr;
  bool ok = sqlite3_open_v2(next.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* run = sqlite3_backup_init(copy, "main", db_, "main");
    ok = run != nullptr && sqlite3_backup_step(run, -1) == SQLITE_DONE;
    if (run != nullptr) ok = sqlite3_backup_finish(run) == SQLITE_OK && ok;
  }
  // A file of its own: no log beside it.
  if (ok) ok = exec(copy, "PRAGMA journal_mode=DELETE") == SQLITE_OK;
  if (ok) {
    std::vector<std::string> check;
    std::string damage;
    ok = query_texts(copy, "PRAGMA integrity_check", check) == SQLITE_OK && integrity_problems(check).empty() &&
         check_rows(copy, store_id_, true, damage, nullptr) == SQLITE_OK && damage.empty();
  }
  sqlite3_close_v2(copy);
  if (ok && durability_ == Durability::power_loss) ok = sync_path(next, O_RDONLY);
  if (ok) ok = ::rename(next.c_str(), backup.c_str()) == 0;
  if (!ok) {
    remove_candidate(next);
    log_warning("store: cannot refresh the backup " + backup.string() + "; the previous one is kept");
    return;
  }
  if (durability_ == Durability::power_loss) sync_path(file_.parent_path(), O_RDONLY | O_DIRECTORY);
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

void Store::set_value(std::string_view key, std::optional<Held> value) {
  // The game reads back what it wrote at once, whatever the file does.
  if (db_ != nullptr && !read_only_) {
    if (auto it = pending_.find(key); it != pending_.end())
      it->second = value;
    else
      pending_.emplace(std::string(key), value);
  }
  if (value) {
    if (auto it = entries_.find(key); it != entries_.end())
      it->second = std::move(*value);
    else
      entries_.emplace(std::string(key), std::move(*value));
  } else if (auto it = entries_.find(key); it != entries_.end()) {
    entries_.erase(it);
  }
  written();
}

void Store::written() {
  if (!hold_writes_) static_cast<void>(commit());  // a failure stays pending, told in notice()
}

void Store::set_int(std::string_view key, std::int32_t value) { set_value(key, Held{ValueType::integer, value, {}}); }

void Store::set_string(std::string_view key, std::string_view value) {
  set_value(key, Held{ValueType::text, 0, std::string(value)});
}

void Store::remove(std::string_view key) { set_value(key, std::nullopt); }

void Store::remove_all() {
  entries_.clear();
  if (db_ != nullptr && !read_only_) {
    pending_.clear();
    pending_clear_ = true;
  }
  written();
}

bool Store::write_pending() {
  const auto run = [](sqlite3_stmt* statement) {
    StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  };
  if (!run(statements_->begin.get())) return false;
  bool ok = !pending_clear_ || run(statements_->remove_all.get());
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    if (!it->second) {
      sqlite3_stmt* remove = statements_->remove.get();
      StatementUse use(remove);
      ok = bind_text(remove, 1, key) == SQLITE_OK && sqlite3_step(remove) == SQLITE_DONE;
      continue;
    }
    const Held& value = *it->second;
    sqlite3_stmt* set = statements_->set.get();
    StatementUse use(set);
    const bool is_text = value.type == ValueType::text;
    int rc = bind_text(set, 1, key);
    if (rc == SQLITE_OK) rc = bind_text(set, 2, is_text ? kTextType : kIntType);
    if (rc == SQLITE_OK) rc = is_text ? bind_text(set, 3, value.text) : sqlite3_bind_int64(set, 3, value.number);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set, 4, checksum(key, value));
    ok = rc == SQLITE_OK && sqlite3_step(set) == SQLITE_DONE;
  }
  if (ok) ok = run(statements_->commit.get());
  return ok;
}

bool Store::commit() {
  if (db_ == nullptr || read_only_ || !statements_) return true;
  if (pending() == 0) return true;
  last_attempt_ = std::chrono::steady_clock::now();
  const std::size_t changes = pending();
  if (write_pending()) {
    pending_.clear();
    pending_clear_ = false;
    request_browser_save();
    if (failing_) {
      failing_ = false;
      log_info("store: progress is saved again (" + std::to_string(changes) + " pending changes written to " +
               file_.string() + ")");
    }
    return true;
  }
  const std::string reason = printable(sqlite3_errmsg(db_), 120);
  // Make sure no half-open transaction is left behind to swallow later writes.
  if (sqlite3_get_autocommit(db_) == 0) {
    StatementUse use(statements_->rollback.get());
    sqlite3_step(statements_->rollback.get());
  }
  if (!failing_) {
    failing_ = true;
    failure_reason_ = reason;
    log_warning("store: progress cannot be saved to " + file_.string() + " (" + reason +
                "); the game keeps it in memory and saves it as soon as the file takes it");
  }
  return false;
}

void Store::frame_ended() {
  // A failing file (a full disk) is asked again once a second, not every frame.
  if (failing_ && std::chrono::steady_clock::now() - last_attempt_ < std::chrono::seconds(1)) return;
  static_cast<void>(commit());  // a failure stays pending, told in notice() and retried
}

bool Store::save_now() {
  if (!commit()) return false;
  if (db_ == nullptr || read_only_) return true;
  return sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void Store::join_frames(Engine& engine) {
  hold_writes_ = true;
  engine.install_system<FrameWrites>(*this);
}

std::string Store::notice() const {
  if (!open_notice_.empty()) return open_notice_;
  if (failing_) return "Progress cannot be saved (" + failure_reason_ + "); it is kept until the disk takes it";
  if (persistent()) return browser_save_notice();
  return {};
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
