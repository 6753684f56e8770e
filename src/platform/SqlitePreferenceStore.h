#pragma once
// The preference store on disk: one SQLite file, table prefs(key, value), integers as
// INTEGER and strings as TEXT. Every write, or every batch of writes, is one transaction,
// on disk when it returns.
//
// Only a file that SQLite shows to be damaged (not a database, pages that fail the check,
// a prefs table of another shape) is renamed to <file>.corrupt-<UTC time> (with its -wal
// and -shm files), and a fresh store starts in its place. When the file cannot be opened
// or written for any other reason (a full disk, a file the game may not write, another
// copy of the game holding it) the store plays on with a copy in memory of what it could
// read and leaves the file as it is: the game still plays but saves nothing.
//
// A value of the other type reads as the fallback, once said in the log, and stays in the
// file until the game writes its key.
//
// A part of the game that keeps its state apart from the preferences has a table of its
// own of the same shape in the same file (the daily rewards' "dailyrewards"), named when
// the store opens. Its writes join the store's batches: a batch that writes both commits
// both in one transaction, or neither.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vq {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(const std::filesystem::path& file, std::vector<std::string> tables = {});
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool hasKey(std::string_view key) override;
  int getInt(std::string_view key, int fallback = 0) override;
  std::string getString(std::string_view key, std::string_view fallback = "") override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void flush() override;

  // False when the store plays on in memory and nothing written reaches the disk.
  bool durable() const { return durable_; }
  // One of the tables named when the store opened; it lives as long as the store.
  PreferenceStore& table(std::string_view name);

 protected:
  void beginBatch() override;
  void endBatch(bool keep) override;

 private:
  enum class Opened { Usable, Damaged, Unusable };
  using Value = std::variant<int, std::string>;
  // A table and its statements, "prefs" first.
  struct Table {
    std::string name;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
  };
  class TableView;
  struct Write {
    size_t table;
    std::string key;
    Value value;
  };

  // Opens and checks the database at `location`. On failure closes it and says why, and
  // whether SQLite showed the file itself to be damaged.
  Opened open(const std::string& location, std::string& why);
  int prepareTable(Table& table, std::string& why);
  void openInMemory();
  void finalizeStatements();
  void close();
  // Copies every row of `source` into this store's database.
  bool copyRows(sqlite3* source, std::string& why);
  // Copies what can be read of the file, touching nothing in it.
  bool copyFile(std::string& why);
  // Leaves the file for a copy in memory of what it held.
  void moveToMemory(std::string_view why);

  // What the PreferenceStore calls do, in one of the tables.
  bool hasKeyIn(size_t table, std::string_view key);
  int getIntIn(size_t table, std::string_view key, int fallback);
  std::string getStringIn(size_t table, std::string_view key, std::string_view fallback);
  // The latest write of the open batch to `key`, if any.
  const Write* pendingWrite(size_t table, std::string_view key) const;
  void put(size_t table, std::string_view key, Value value);
  // Commits the pending writes, moving to memory when the file takes none of them.
  void save();
  bool commit(std::string& why);
  void reportOtherType(std::string_view key, std::string_view wanted, std::string_view readsAs);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::vector<Table> tables_;
  std::vector<std::unique_ptr<TableView>> views_;
  bool durable_ = false;
  std::vector<Write> pending_;
  // Where the writes of each open batch begin in pending_.
  std::vector<size_t> batchStarts_;
  std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace vq
