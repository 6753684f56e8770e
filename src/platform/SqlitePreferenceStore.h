#pragma once
// The preference store on disk: one SQLite file, table prefs(key, value), integers as
// INTEGER and strings as TEXT. Every write is its own transaction, on disk when it returns.
//
// A file that cannot be used is never lost: it is renamed to
// <file>.corrupt-<UTC time> (with its -wal and -shm files) and a fresh store starts in its
// place. When not even that works the store lives in memory for the run, so the game still
// plays but saves nothing.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vq {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(const std::filesystem::path& file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool hasKey(std::string_view key) override;
  int getInt(std::string_view key, int fallback = 0) override;
  std::string getString(std::string_view key, std::string_view fallback = "") override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void flush() override;

  // False when the store fell back to memory and nothing written reaches the disk.
  bool durable() const { return durable_; }

 private:
  // Opens and checks the database at `location`. On failure closes it and returns the
  // SQLite result code of the step that failed, with why it failed.
  int open(const std::string& location, std::string& why);
  void close();
  // Runs the bound upsert and reports a failed write.
  void write(std::string_view key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool durable_ = false;
};

}  // namespace vq
