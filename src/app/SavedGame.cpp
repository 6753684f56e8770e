/*
 * Carries a preference store's contents to JSON and back, one object per table. Reading goes
 * straight to SQLite, read-only, and turns failures into empty objects. Writing goes through the
 * game's own store class, so the new file gets the layout that the game expects.
 */
#include "app/SavedGame.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/SqlitePreferenceStore.h"

namespace velquor {

namespace {
constexpr const char* kPrefs = "prefs";

nlohmann::json readTable(sqlite3* db, const std::string& table) {
  nlohmann::json rows = nlohmann::json::object();
  sqlite3_stmt* select = nullptr;
  // The names are the game's own tables, never the player's text.
  const std::string sql = "SELECT key, value FROM " + table + " ORDER BY key";
  // A table that does not exist fails here and gives an empty object; no statement was made, so
  // there is nothing to finalize.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(select) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (!key) continue;
    // Integers stay numbers, which is how writeTable later picks setInt over setString. Other
    // types are read as text, and a NULL value leaves its key out.
    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
      rows[key] = sqlite3_column_int(select, 1);
    } else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1))) {
      // Taking the length from SQLite keeps text with a zero byte in it whole.
      rows[key] = std::string(text, size_t(sqlite3_column_bytes(select, 1)));
    }
  }
  sqlite3_finalize(select);
  return rows;
}

void writeTable(vq::PreferenceStore& store, const nlohmann::json& rows) {
  for (const auto& [key, value] : rows.items()) {
    if (value.is_string()) {
      store.setString(key, value.get<std::string>());
    } else {
      store.setInt(key, value.get<int>());
    }
  }
}
}  // namespace

nlohmann::json readSavedGame(const std::filesystem::path& file, const std::vector<std::string>& tables) {
  nlohmann::json contents = nlohmann::json::object();
  sqlite3* db = nullptr;
  const bool open = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  contents[kPrefs] = open ? readTable(db, kPrefs) : nlohmann::json::object();
  for (const std::string& table : tables) contents[table] = open ? readTable(db, table) : nlohmann::json::object();
  // SQLite usually hands out a handle even when opening fails, so it is closed either way; closing
  // null does nothing.
  sqlite3_close(db);
  return contents;
}

bool writeSavedGame(const std::filesystem::path& file, const nlohmann::json& contents,
                    const std::vector<std::string>& tables) {
  std::error_code ec;
  // An existing file is refused before the store is opened, so a player's save is never written
  // over.
  if (std::filesystem::exists(file, ec)) return false;
  vq::SqlitePreferenceStore store(file, tables);
  store.batch([&] {
    for (const auto& [table, rows] : contents.items()) {
      if (table == kPrefs) {
        writeTable(store, rows);
      } else if (std::find(tables.begin(), tables.end(), table) != tables.end()) {
        // Tables that the caller did not name are skipped without an error.
        writeTable(store.table(table), rows);
      }
    }
  });
  return store.durable();
}

}  // namespace velquor
