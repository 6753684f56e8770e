#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velquor-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path prefs() const { return path_ / "prefs.sqlite"; }

 private:
  fs::path path_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that no database starts with, in a length that is not a page size.
std::string garbage(char seed) {
  std::string bytes(5000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 31 % 251);
  return bytes;
}

void execute(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The rows of a query on one column, as text.
std::vector<std::string> query(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    } else {
      rows.emplace_back(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

// The log lines written while it lives.
class LogCapture {
 public:
  LogCapture() { vq::logsink::setCollecting(true); }
  ~LogCapture() { vq::logsink::setCollecting(false); }
  std::vector<std::string> lines() { return vq::logsink::takeCollected(); }
};

// The files of the directory set aside as corrupt, companions excluded.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  return found;
}

// Both stores keep the same rules, so game code tested on memory behaves the same on disk.
struct SqliteStore {
  TempDir dir;
  vq::SqlitePreferenceStore store{dir.prefs()};
};
struct MemoryStore {
  vq::MemoryPreferenceStore store;
};

template <class Holder>
struct PrefsStoreRules : ::testing::Test {
  Holder holder;
  vq::PreferenceStore& store = holder.store;
};
using Stores = ::testing::Types<SqliteStore, MemoryStore>;
TYPED_TEST_SUITE(PrefsStoreRules, Stores);

TYPED_TEST(PrefsStoreRules, RoundTripsIntegersAndStrings) {
  vq::PreferenceStore& store = this->store;
  using namespace std::string_literals;
  const std::string awkward = "nul\0inside \xc3\xa9"s;
  EXPECT_FALSE(store.hasKey("coin"));

  for (int value : {0, 1, -1, 300, INT_MIN, INT_MAX}) {
    store.setInt("coin", value);
    EXPECT_EQ(store.getInt("coin", 42), value);
  }
  for (const std::string& value : {std::string(), std::string("vanchinh"), awkward}) {
    store.setString("selectedvan", value);
    EXPECT_EQ(store.getString("selectedvan", "fallback"), value);
  }
  // A view of nothing at all is still the empty string.
  store.setString("nothing", std::string_view());
  EXPECT_EQ(store.getString("nothing", "fallback"), "");
  store.setInt("", 7);
  EXPECT_TRUE(store.hasKey("coin"));
  EXPECT_TRUE(store.hasKey("selectedvan"));
  EXPECT_TRUE(store.hasKey(""));
  EXPECT_EQ(store.getInt(""), 7);
}

TYPED_TEST(PrefsStoreRules, ReadingTheOtherTypeGivesTheFallback) {
  vq::PreferenceStore& store = this->store;
  store.setString("text", "12");
  store.setInt("number", 12);

  EXPECT_EQ(store.getInt("text", -5), -5);
  EXPECT_EQ(store.getString("number", "none"), "none");
  EXPECT_EQ(store.getInt("missing", -5), -5);
  EXPECT_EQ(store.getString("missing", "none"), "none");
  EXPECT_FALSE(store.hasKey("missing"));

  // A key takes the type of its last write.
  store.setInt("text", 3);
  store.setString("number", "three");
  EXPECT_EQ(store.getInt("text"), 3);
  EXPECT_EQ(store.getString("text", "none"), "none");
  EXPECT_EQ(store.getString("number"), "three");
  EXPECT_EQ(store.getInt("number", -5), -5);
}

TEST(PrefsSqliteStore, ValuesSurviveReopeningWithTheirSqliteTypes) {
  TempDir dir;
  LogCapture log;
  {
    vq::SqlitePreferenceStore store(dir.prefs());
    EXPECT_TRUE(store.durable());
    store.setInt("coin", 1200);
    store.setInt("coin", 1300);
    store.setString("nowcharacter", "nvgau");
  }
  vq::SqlitePreferenceStore store(dir.prefs());
  EXPECT_EQ(store.getInt("coin"), 1300);
  EXPECT_EQ(store.getString("nowcharacter"), "nvgau");
  EXPECT_EQ(query(dir.prefs(), "SELECT key || ' ' || typeof(value) FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coin integer", "nowcharacter text"}));
  EXPECT_TRUE(log.lines().empty());
}

bool readValue(int fd, int& value) {
  char* at = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = read(fd, at + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// Writes 1, 2, 3, ... to "counter", telling the pipe each value once setInt returned.
[[noreturn]] void writeForever(const fs::path& file, int acknowledgements) {
  vq::SqlitePreferenceStore store(file);
  for (int value = 1;; ++value) {
    store.setInt("counter", value);
    if (write(acknowledgements, &value, sizeof value) != sizeof value) _exit(1);
  }
}

TEST(PrefsSqliteStore, AcknowledgedWriteSurvivesTheProcessBeingKilled) {
  for (int acknowledgedBeforeKill : {1, 40, 157, 600}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      writeForever(dir.prefs(), pipeEnds[1]);
    }
    close(pipeEnds[1]);

    int last = 0;
    int value = 0;
    while (last < acknowledgedBeforeKill && readValue(pipeEnds[0], value)) last = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Acknowledgements already in the pipe count too.
    while (readValue(pipeEnds[0], value)) last = value;
    close(pipeEnds[0]);
    ASSERT_GE(last, acknowledgedBeforeKill);

    EXPECT_EQ(query(dir.prefs(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    vq::SqlitePreferenceStore store(dir.prefs());
    const int stored = store.getInt("counter");
    // The write in flight at the kill may or may not have made it.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);
  }
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void writeGarbage(const fs::path& file) { writeFile(file, garbage('a')); }

void makeWrongTable(const fs::path& file) {
  execute(file, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('coin', 5)");
}

void fillPrefs(const fs::path& file) {
  execute(file,
          "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
          "INSERT INTO prefs SELECT 'key' || i, printf('%.200c', 'v') FROM n");
}

// Page 2 holds the root of the first table made.
void damagePageTwo(const fs::path& file) {
  std::string bytes = readFile(file);
  ASSERT_GT(bytes.size(), 3u * 4096);
  bytes.replace(4096, 4096, garbage('z').substr(0, 4096));
  writeFile(file, bytes);
}

// A sound header and schema over a table page of noise: only reading the pages finds it.
void makeDamagedPage(const fs::path& file) {
  fillPrefs(file);
  damagePageTwo(file);
}

// The same, with later changes still in the log beside it: closing the damaged file must
// not fold the log into it.
void makeDamagedPageUnderALog(const fs::path& file) {
  fillPrefs(file);
  execute(file, "CREATE TABLE extra(x)");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO extra VALUES(1)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  damagePageTwo(file);
}

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class PrefsUnusableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefsUnusableFile, IsSetAsideUnchangedAndAFreshStoreStarts) {
  TempDir dir;
  GetParam().make(dir.prefs());
  const std::string original = readFile(dir.prefs());
  const fs::path log = dir.prefs().string() + "-wal";
  const std::string originalLog = fs::exists(log) ? readFile(log) : "";
  LogCapture capture;

  vq::SqlitePreferenceStore store(dir.prefs());

  EXPECT_TRUE(store.durable());
  EXPECT_FALSE(store.hasKey("coin"));
  store.setInt("coin", 10);
  EXPECT_EQ(store.getInt("coin"), 10);

  const std::vector<fs::path> aside = asideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), original);
  if (!originalLog.empty()) {
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), originalLog);
  }

  const std::vector<std::string> lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsUnusableFile,
                         ::testing::Values(BadFile{"Garbage", writeGarbage}, BadFile{"WrongTable", makeWrongTable},
                                           BadFile{"DamagedPage", makeDamagedPage},
                                           BadFile{"DamagedPageUnderALog", makeDamagedPageUnderALog}),
                         [](const testing::TestParamInfo<BadFile>& test) { return std::string(test.param.name); });

TEST(PrefsSqliteStore, CompanionFilesGoAsideWithTheirDatabase) {
  TempDir dir;
  writeGarbage(dir.prefs());
  writeFile(dir.path() / "prefs.sqlite-wal", "old log");
  writeFile(dir.path() / "prefs.sqlite-shm", "old index");

  vq::SqlitePreferenceStore store(dir.prefs());
  store.setInt("coin", 1);

  const std::vector<fs::path> aside = asideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0].string() + "-wal"), "old log");
  // SQLite rebuilds the index from the log whenever it looks at the log, so the index
  // is only known to have moved.
  EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
  EXPECT_EQ(store.getInt("coin"), 1);
}

TEST(PrefsSqliteStore, SecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
  TempDir dir;
  writeFile(dir.prefs(), garbage('a'));
  { vq::SqlitePreferenceStore store(dir.prefs()); }
  std::error_code ignored;
  for (const char* fresh : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
    fs::remove(dir.path() / fresh, ignored);
  writeFile(dir.prefs(), garbage('b'));
  { vq::SqlitePreferenceStore store(dir.prefs()); }

  std::vector<std::string> kept;
  for (const fs::path& file : asideFiles(dir.path())) kept.push_back(readFile(file));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{garbage('a'), garbage('b')}));
}

TEST(PrefsSqliteStore, UnwritableLocationFallsBackToMemory) {
  TempDir dir;
  const fs::path nowhere = dir.path() / "missing" / "prefs.sqlite";
  LogCapture log;

  vq::SqlitePreferenceStore store(nowhere);

  EXPECT_FALSE(store.durable());
  store.setString("selectedvan", "vantron");
  EXPECT_EQ(store.getString("selectedvan"), "vantron");
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
