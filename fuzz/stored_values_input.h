#pragma once
// The stored-values fuzzer's input, shared with the replay of its corpus: one stored value
// a line, a letter for the key, one for the type SQLite keeps it as (i integer, r real,
// t text, b bytes), then the value; "Lt9223372036854775807" is the daily rewards'
// "lastclaim" as that text. Lines of no known key are skipped.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

namespace storedvalues {

struct Slot {
  char letter;
  const char* table;
  const char* key;
};

constexpr Slot kSlots[] = {
    {'c', "prefs", "coin"},
    {'k', "prefs", "key"},
    {'s', "prefs", "setting"},
    {'b', "prefs", "boxes"},
    {'y', "prefs", "dailybox"},
    {'f', "prefs", "fly"},
    {'n', "prefs", "nowcharacter"},
    {'v', "prefs", "selectedvan"},
    {'r', "prefs", "MY_REWARD_KEY"},
    {'C', "dailyrewards", "claims"},
    {'L', "dailyrewards", "lastclaim"},
    {'P', "notifications", "pending"},
};

inline void bindStoredValue(sqlite3_stmt* insert, char type, std::string_view value) {
  const std::string text(value);
  switch (type) {
    case 'i':
      sqlite3_bind_int64(insert, 2, std::strtoll(text.c_str(), nullptr, 10));
      break;
    case 'r':
      sqlite3_bind_double(insert, 2, std::strtod(text.c_str(), nullptr));
      break;
    case 'b':
      sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
}

// Writes the input's values into a new file, as SQLite keeps them; false when the file
// cannot be made.
inline bool writeStoredValues(const std::filesystem::path& file, std::string_view input) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const char* table : {"prefs", "dailyrewards", "notifications"}) {
    const std::string create = std::string("CREATE TABLE ") + table + "(key TEXT PRIMARY KEY, value NOT NULL)";
    sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  }
  while (!input.empty()) {
    const size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line.size() < 2) continue;
    const Slot* slot =
        std::find_if(std::begin(kSlots), std::end(kSlots), [&](const Slot& s) { return s.letter == line[0]; });
    if (slot == std::end(kSlots)) continue;
    const std::string insert = std::string("INSERT OR REPLACE INTO ") + slot->table + "(key, value) VALUES(?1, ?2)";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, slot->key, -1, SQLITE_STATIC);
    bindStoredValue(statement, line[1], line.substr(2));
    sqlite3_step(statement);
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return true;
}

}  // namespace storedvalues
