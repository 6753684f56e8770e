#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "core/Log.h"

namespace vq {

namespace fs = std::filesystem;

namespace {

// No type on value: SQLite then keeps each value as the type it was written with.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
constexpr const char* kInMemory = "playing on with preferences in memory: nothing changed in this run is saved";

// SQLite takes a null pointer as NULL, so an empty view must still point somewhere.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

// The row of one key; reset on leaving, so that no read transaction stays open and
// checkpoints can always finish.
class Lookup {
 public:
  Lookup(sqlite3_stmt* select, std::string_view key) : select_(select) {
    bindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    found_ = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      log("Preferences: cannot read \"", key, "\": ", sqlite3_errmsg(sqlite3_db_handle(select_)));
  }
  ~Lookup() { sqlite3_reset(select_); }
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  bool found() const { return found_; }
  int type() const { return found_ ? sqlite3_column_type(select_, 0) : SQLITE_NULL; }
  sqlite3_stmt* row() const { return select_; }

 private:
  sqlite3_stmt* select_;
  bool found_ = false;
};

// The connection's last error, as a primary result code and a message.
int failure(sqlite3* db, std::string& why) {
  why = sqlite3_errmsg(db);
  return sqlite3_errcode(db) & 0xff;
}

int run(sqlite3* db, const char* sql, std::string& why) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_OK : failure(db, why);
}

// Kept for the life of the store.
int prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, std::string& why) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK
             ? SQLITE_OK
             : failure(db, why);
}

// The report of a damaged file can run to a line per page; the log gets the start of it.
std::string oneLine(std::string_view report) {
  constexpr size_t kMaxLength = 160;
  std::string line;
  for (char c : report) line += c == '\n' ? std::string("; ") : std::string(1, c);
  if (line.size() > kMaxLength) line.replace(kMaxLength, std::string::npos, "...");
  return line;
}

// Reads every page of the file; a file that is not a database fails here too.
int quickCheck(sqlite3* db, std::string& why) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return failure(db, why);
  int result = SQLITE_OK;
  const int rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const std::string_view text = verdict ? verdict : "";
    if (text != "ok") {
      why = "quick_check: " + oneLine(text);
      result = SQLITE_CORRUPT;
    }
  } else {
    result = failure(db, why);
  }
  sqlite3_finalize(check);
  return result;
}

// Failures of the moment, not of the file: those leave the file where it is.
bool isMomentary(int code) {
  return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL || code == SQLITE_NOMEM;
}

// Like 20261223T001200Z.
std::string utcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Anything at that name, a dangling link included.
bool isPresent(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

// A name for the set-aside file that neither it nor its companions would overwrite.
fs::path asideName(const fs::path& file) {
  const fs::path base = withSuffix(file, ".corrupt-" + utcTimestamp());
  for (int n = 1;; ++n) {
    const fs::path candidate = n == 1 ? base : withSuffix(base, "-" + std::to_string(n));
    bool taken = isPresent(candidate);
    for (const char* suffix : kCompanionSuffixes) taken = taken || isPresent(withSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

// Renames the file and its companions; a companion left behind would be read into the
// fresh store, so failing to move one fails the whole move.
bool moveAside(const fs::path& file, const fs::path& aside, std::error_code& error) {
  fs::rename(file, aside, error);
  if (error) return false;
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file, suffix);
    if (!isPresent(companion)) continue;
    fs::rename(companion, withSuffix(aside, suffix), error);
    if (error) return false;
  }
  return true;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const fs::path& file) {
  const std::string name = file.string();
  const bool existed = isPresent(file);
  std::string why;
  const int code = open(name, why);
  if (code == SQLITE_OK) {
    durable_ = true;
    return;
  }

  if (!existed || isMomentary(code)) {
    log("Preferences: cannot use ", name, " (", why, "); ", kInMemory);
  } else {
    const fs::path aside = asideName(file);
    std::error_code moveError;
    std::string freshWhy;
    if (!moveAside(file, aside, moveError)) {
      log("Preferences: ", name, " is unusable (", why, ") and cannot be set aside (", moveError.message(),
          "); none of it is deleted; ", kInMemory);
    } else if (open(name, freshWhy) == SQLITE_OK) {
      durable_ = true;
      log("Preferences: ", name, " is unusable (", why, "); kept it as ", aside.string(),
          " and started a fresh store");
      return;
    } else {
      log("Preferences: ", name, " is unusable (", why, "); kept it as ", aside.string(),
          " but cannot start a fresh store there (", freshWhy, "); ", kInMemory);
    }
  }
  if (open(":memory:", why) != SQLITE_OK) throw std::runtime_error("Preferences: no in-memory store: " + why);
}

SqlitePreferenceStore::~SqlitePreferenceStore() { close(); }

int SqlitePreferenceStore::open(const std::string& location, std::string& why) {
  if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const int code = failure(db_, why);  // a null connection reads as out of memory
    close();
    return code;
  }
  // Until the file has passed its checks nothing goes into it, not even the checkpoint
  // SQLite makes when it closes a database in WAL mode.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);

  // Checks and statements first: a file that fails them is set aside exactly as it was.
  int code = quickCheck(db_, why);
  if (code == SQLITE_OK) code = run(db_, kCreateTable, why);
  if (code == SQLITE_OK) code = prepare(db_, kSelect, &select_, why);
  // A table of another shape (no unique key, no value column) fails here.
  if (code == SQLITE_OK) code = prepare(db_, kUpsert, &upsert_, why);
  // WAL with a full sync at every commit: each autocommitted write is on disk when it
  // returns, and a crash in the middle of one leaves the value before it.
  if (code == SQLITE_OK) code = run(db_, "PRAGMA journal_mode=WAL", why);
  if (code == SQLITE_OK) code = run(db_, "PRAGMA synchronous=FULL", why);
  if (code != SQLITE_OK) {
    close();
    return code;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return SQLITE_OK;
}

void SqlitePreferenceStore::close() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
  select_ = upsert_ = nullptr;
  db_ = nullptr;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) { return Lookup(select_, key).found(); }

int SqlitePreferenceStore::getInt(std::string_view key, int fallback) {
  const Lookup lookup(select_, key);
  if (lookup.type() != SQLITE_INTEGER) return fallback;
  const sqlite3_int64 value = sqlite3_column_int64(lookup.row(), 0);
  // Only this store writes the file, and it writes 32-bit values; anything wider is not ours.
  return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view fallback) {
  const Lookup lookup(select_, key);
  if (lookup.type() != SQLITE_TEXT) return std::string(fallback);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup.row(), 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(lookup.row(), 0)));
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
  bindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, value);
  write(key);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  bindText(upsert_, 1, key);
  bindText(upsert_, 2, value);
  write(key);
}

void SqlitePreferenceStore::write(std::string_view key) {
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    log("Preferences: cannot save \"", key, "\": ", sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

// Nothing to do: every write has already committed and synced its log before returning.
// Moving the log into the main file is SQLite's automatic checkpoint, and a checkpoint
// here would only add a second sync without making anything safer.
void SqlitePreferenceStore::flush() {}

}  // namespace vq
