#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "core/Log.h"

namespace vq {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefs = "prefs";
// No type on value: SQLite then keeps each value as the type it was written with.
std::string createTable(const std::string& table) {
  return "CREATE TABLE IF NOT EXISTS " + table + "(key TEXT PRIMARY KEY, value NOT NULL)";
}
std::string selectValue(const std::string& table) {
  return "SELECT value FROM " + table + " WHERE key = ?1";
}
std::string upsertValue(const std::string& table) {
  return "INSERT INTO " + table + "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
}
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
constexpr const char* kInMemory = "playing on with preferences in memory: nothing changed in this run is saved";
constexpr const char* kOnACopy =
    "playing on with a copy in memory of what it holds: nothing changed in this run from now on is saved, and "
    "the file is left as it is";

// SQLite takes a null pointer as NULL, so an empty view must still point somewhere.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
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
int prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** statement, std::string& why) {
  return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK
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

// A URI for SQLite's read-only modes: the path with every character outside the plain
// ones escaped, so that '?', '#' and '%' in a folder name stay part of the path.
std::string fileUri(const fs::path& file, std::string_view mode) {
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  uri += '?';
  uri += mode;
  return uri;
}

// What a row holds, for a log line about reading it as the other type.
std::string_view describe(sqlite3_stmt* row) {
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER:
      return "an integer wider than 32 bits";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    default:
      return "bytes";
  }
}

void rollBack(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

// Another table of the store: the same rules, the store's batches.
class SqlitePreferenceStore::TableView : public PreferenceStore {
 public:
  TableView(SqlitePreferenceStore& store, size_t table) : store_(store), table_(table) {}

  bool hasKey(std::string_view key) override { return store_.hasKeyIn(table_, key); }
  int getInt(std::string_view key, int fallback = 0) override { return store_.getIntIn(table_, key, fallback); }
  std::string getString(std::string_view key, std::string_view fallback = "") override {
    return store_.getStringIn(table_, key, fallback);
  }
  void setInt(std::string_view key, int value) override { store_.put(table_, key, value); }
  void setString(std::string_view key, std::string_view value) override { store_.put(table_, key, std::string(value)); }
  void flush() override {}

 protected:
  void beginBatch() override { store_.beginBatch(); }
  void endBatch(bool keep) override { store_.endBatch(keep); }

 private:
  SqlitePreferenceStore& store_;
  size_t table_;
};

SqlitePreferenceStore::SqlitePreferenceStore(const fs::path& file, std::vector<std::string> tables) : file_(file) {
  tables_.push_back({kPrefs});
  for (std::string& name : tables) tables_.push_back({std::move(name)});
  for (size_t i = 1; i < tables_.size(); ++i) views_.push_back(std::make_unique<TableView>(*this, i));
  const std::string name = file.string();
  const bool existed = isPresent(file);
  std::string why;
  const Opened opened = open(name, why);
  if (opened == Opened::Usable) {
    durable_ = true;
    return;
  }

  if (opened == Opened::Damaged && existed) {
    const fs::path aside = asideName(file);
    std::error_code moveError;
    std::string freshWhy;
    if (!moveAside(file, aside, moveError)) {
      log("Preferences: ", name, " is damaged (", why, ") and cannot be set aside (", moveError.message(),
          "); none of it is deleted; ", kInMemory);
    } else if (open(name, freshWhy) == Opened::Usable) {
      durable_ = true;
      log("Preferences: ", name, " is damaged (", why, "); kept it as ", aside.string(), " and started a fresh store");
      return;
    } else {
      log("Preferences: ", name, " is damaged (", why, "); kept it as ", aside.string(),
          " but cannot start a fresh store there (", freshWhy, "); ", kInMemory);
    }
    openInMemory();
    return;
  }

  openInMemory();
  std::string copyWhy;
  if (!existed) {
    log("Preferences: cannot use ", name, " (", why, "); ", kInMemory);
  } else if (copyFile(copyWhy)) {
    log("Preferences: cannot use ", name, " (", why, "); ", kOnACopy);
  } else {
    log("Preferences: cannot use ", name, " (", why, ") nor read it (", copyWhy, "); ", kInMemory,
        "; the file is left as it is");
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  close();
}

SqlitePreferenceStore::Opened SqlitePreferenceStore::open(const std::string& location, std::string& why) {
  if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    failure(db_, why);  // a null connection reads as out of memory
    close();
    return Opened::Unusable;
  }
  // Until the file has passed its checks nothing goes into it, not even the checkpoint
  // SQLite makes when it closes a database in WAL mode.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);

  // Checks and statements first: a file that fails them is set aside exactly as it was.
  int code = quickCheck(db_, why);
  // SQLite opens a file it may not write for reading only, and says so only here.
  if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
    why = "the game may not write it";
    code = SQLITE_READONLY;
  }
  for (Table& table : tables_)
    if (code == SQLITE_OK) code = prepareTable(table, why);
  // A table of another shape (no unique key, no value column) fails there: a file of
  // someone else's, as unusable to the game as a damaged one.
  const bool otherTable = code == SQLITE_ERROR;
  // WAL with a full sync at every commit: each commit is on disk when it returns, and a
  // crash in the middle of one leaves the values before it.
  if (code == SQLITE_OK) code = run(db_, "PRAGMA journal_mode=WAL", why);
  if (code == SQLITE_OK) code = run(db_, "PRAGMA synchronous=FULL", why);
  if (code != SQLITE_OK) {
    close();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || otherTable ? Opened::Damaged : Opened::Unusable;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Opened::Usable;
}

int SqlitePreferenceStore::prepareTable(Table& table, std::string& why) {
  int code = run(db_, createTable(table.name).c_str(), why);
  if (code == SQLITE_OK) code = prepare(db_, selectValue(table.name), &table.select, why);
  if (code == SQLITE_OK) code = prepare(db_, upsertValue(table.name), &table.upsert, why);
  return code;
}

void SqlitePreferenceStore::openInMemory() {
  std::string why;
  if (open(":memory:", why) != Opened::Usable) throw std::runtime_error("Preferences: no in-memory store: " + why);
}

void SqlitePreferenceStore::finalizeStatements() {
  for (Table& table : tables_) {
    sqlite3_finalize(table.select);
    sqlite3_finalize(table.upsert);
    table.select = table.upsert = nullptr;
  }
}

void SqlitePreferenceStore::close() {
  finalizeStatements();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqlitePreferenceStore::copyRows(sqlite3* source, std::string& why) {
  int code = run(db_, "BEGIN", why);
  for (const Table& table : tables_) {
    if (code != SQLITE_OK) break;
    sqlite3_stmt* rows = nullptr;
    const std::string all = "SELECT key, value FROM " + table.name;
    if (sqlite3_prepare_v2(source, all.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
      // A file from before a table of another part of the game was added has nothing in it.
      if (table.name != kPrefs) continue;
      code = failure(source, why);
    }
    while (code == SQLITE_OK) {
      const int step = sqlite3_step(rows);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        code = failure(source, why);
        break;
      }
      sqlite3_bind_value(table.upsert, 1, sqlite3_column_value(rows, 0));
      sqlite3_bind_value(table.upsert, 2, sqlite3_column_value(rows, 1));
      if (sqlite3_step(table.upsert) != SQLITE_DONE) code = failure(db_, why);
      sqlite3_reset(table.upsert);
    }
    sqlite3_finalize(rows);
  }
  if (code == SQLITE_OK) code = run(db_, "COMMIT", why);
  rollBack(db_);
  return code == SQLITE_OK;
}

bool SqlitePreferenceStore::copyFile(std::string& why) {
  // Reading only, with the log when that works; without the log (and its index, which
  // a full disk may have no room for) when it does not.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3* source = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(fileUri(file_, mode).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
      copied = copyRows(source, why);
    } else {
      failure(source, why);
    }
    sqlite3_close_v2(source);
    if (copied) return true;
  }
  return false;
}

void SqlitePreferenceStore::moveToMemory(std::string_view why) {
  sqlite3* disk = db_;
  finalizeStatements();
  db_ = nullptr;
  rollBack(disk);
  // What the file holds stays exactly as the last commit left it.
  sqlite3_db_config(disk, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  openInMemory();
  std::string copyWhy;
  const bool copied = copyRows(disk, copyWhy);
  sqlite3_close_v2(disk);
  durable_ = false;
  if (copied) {
    log("Preferences: cannot save to ", file_.string(), " (", why, "); ", kOnACopy);
  } else {
    log("Preferences: cannot save to ", file_.string(), " (", why, ") nor read it back (", copyWhy, "); ", kInMemory,
        "; the file is left as it is");
  }
}

PreferenceStore& SqlitePreferenceStore::table(std::string_view name) {
  for (size_t i = 1; i < tables_.size(); ++i)
    if (tables_[i].name == name) return *views_[i - 1];
  throw std::logic_error("Preferences: no table " + std::string(name) + " was named when the store opened");
}

const SqlitePreferenceStore::Write* SqlitePreferenceStore::pendingWrite(size_t table, std::string_view key) const {
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
    if (it->table == table && it->key == key) return &*it;
  return nullptr;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) {
  return hasKeyIn(0, key);
}

int SqlitePreferenceStore::getInt(std::string_view key, int fallback) {
  return getIntIn(0, key, fallback);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view fallback) {
  return getStringIn(0, key, fallback);
}

bool SqlitePreferenceStore::hasKeyIn(size_t table, std::string_view key) {
  return pendingWrite(table, key) || Lookup(tables_[table].select, key).found();
}

int SqlitePreferenceStore::getIntIn(size_t table, std::string_view key, int fallback) {
  if (const Write* write = pendingWrite(table, key)) {
    const int* value = std::get_if<int>(&write->value);
    return value ? *value : fallback;
  }
  const Lookup lookup(tables_[table].select, key);
  if (!lookup.found()) return fallback;
  if (lookup.type() == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(lookup.row(), 0);
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
  }
  // Only this store writes the file, and it writes 32-bit integers; anything else is not ours.
  reportOtherType(key, describe(lookup.row()), std::to_string(fallback));
  return fallback;
}

std::string SqlitePreferenceStore::getStringIn(size_t table, std::string_view key, std::string_view fallback) {
  if (const Write* write = pendingWrite(table, key)) {
    const std::string* value = std::get_if<std::string>(&write->value);
    return value ? *value : std::string(fallback);
  }
  const Lookup lookup(tables_[table].select, key);
  if (!lookup.found()) return std::string(fallback);
  if (lookup.type() != SQLITE_TEXT) {
    reportOtherType(key, lookup.type() == SQLITE_INTEGER ? "an integer" : describe(lookup.row()),
                    "\"" + std::string(fallback) + "\"");
    return std::string(fallback);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup.row(), 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(lookup.row(), 0)));
}

void SqlitePreferenceStore::reportOtherType(std::string_view key, std::string_view holds, std::string_view readsAs) {
  if (reportedKeys_.find(key) != reportedKeys_.end()) return;
  reportedKeys_.emplace(key);
  log("Preferences: \"", key, "\" holds ", holds, ", not what the game reads there; it reads as ", readsAs,
      " and is kept as it is until the game writes it");
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
  put(0, key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  put(0, key, std::string(value));
}

void SqlitePreferenceStore::put(size_t table, std::string_view key, Value value) {
  pending_.push_back({table, std::string(key), std::move(value)});
  if (batchStarts_.empty()) save();
}

void SqlitePreferenceStore::beginBatch() {
  batchStarts_.push_back(pending_.size());
}

void SqlitePreferenceStore::endBatch(bool keep) {
  const size_t start = batchStarts_.back();
  batchStarts_.pop_back();
  if (!keep) pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end());
  if (batchStarts_.empty()) save();
}

void SqlitePreferenceStore::save() {
  if (pending_.empty()) return;
  std::string why;
  bool saved = commit(why);
  if (!saved && durable_) {
    moveToMemory(why);
    saved = commit(why);
  }
  if (!saved) log("Preferences: cannot keep \"", pending_.front().key, "\" even in memory (", why, ")");
  pending_.clear();
}

bool SqlitePreferenceStore::commit(std::string& why) {
  // Immediate: a second copy of the game cannot slip a write between the reads of a
  // batch and its writes.
  int code = run(db_, "BEGIN IMMEDIATE", why);
  for (const Write& write : pending_) {
    if (code != SQLITE_OK) break;
    sqlite3_stmt* upsert = tables_[write.table].upsert;
    bindText(upsert, 1, write.key);
    if (const int* number = std::get_if<int>(&write.value)) {
      sqlite3_bind_int(upsert, 2, *number);
    } else {
      bindText(upsert, 2, std::get<std::string>(write.value));
    }
    if (sqlite3_step(upsert) != SQLITE_DONE) code = failure(db_, why);
    sqlite3_reset(upsert);
  }
  if (code == SQLITE_OK) code = run(db_, "COMMIT", why);
  rollBack(db_);
  return code == SQLITE_OK;
}

// Nothing to do: every write has already committed and synced its log before returning.
// Moving the log into the main file is SQLite's automatic checkpoint, and a checkpoint
// here would only add a second sync without making anything safer.
void SqlitePreferenceStore::flush() {}

}  // namespace vq
