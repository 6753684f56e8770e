/*
 * Checks that the preference stores keep what the game saves, whatever happens to the file or the
 * process. One set of typed tests holds the SQLite and the memory store to the same rules. The
 * other tests prepare a file in a temporary directory (damaged, read-only, out of room, or written
 * by a child that gets killed), open a store on it, and then look at the values, the log lines and
 * the bytes left on disk. A damaged file must be moved aside, while a healthy one that cannot be
 * written must stay untouched and the store goes on in memory, which durable() tells.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/Purchase.h"
#include "progress/managerdata.h"
#include "support/KilledChild.h"

namespace {

namespace fs = std::filesystem;

// A directory of its own for one test, removed with all its content at the end. Whatever uses
// files in it has to be declared after it, so that it is destroyed first.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a string that
    // can be changed.
    std::string pattern = (fs::temp_directory_path() / "velquor-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failures there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the directory a second time, while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path prefs() const { return path_ / "prefs.sqlite"; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, so callers check that it exists where the
// difference matters.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // caller opens the file again.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that no database starts with, in a length that is not a page size.
std::string garbage(char seed) {
  std::string bytes(5000, '\0');
  // The first byte is the seed itself, and another seed shifts every byte, so garbage('a') and
  // garbage('b') can be told apart.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 31 % 251);
  return bytes;
}

void execute(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Opening creates the file if there is none. A failed ASSERT leaves only this helper; the
  // calling test goes on, marked as failed.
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
  // Without the CREATE flag a missing file stays missing and gives no rows, so looking at the disk
  // does not change it.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    } else {
      // The error takes the place of the rows, so a failed comparison shows why the query did not
      // run.
      rows.emplace_back(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
  }
  // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
  // closing a null handle does nothing.
  sqlite3_close(db);
  return rows;
}

// The log lines written while it lives.
class LogCapture {
 public:
  // Collecting has to be on before the store is constructed, because opening the file is what
  // writes most of the lines checked here.
  LogCapture() { vq::logsink::setCollecting(true); }
  ~LogCapture() { vq::logsink::setCollecting(false); }
  std::vector<std::string> lines() { return vq::logsink::takeCollected(); }
};

// The files of the directory set aside as corrupt, companions excluded.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  // The whole name has to match, so names that go on with -wal or -shm drop out. The optional
  // number at the end tells apart files set aside within the same second.
  const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  return found;
}

// Both stores keep the same rules, so game code tested on memory behaves the same on disk.
struct SqliteStore {
  // The order of these members matters: the directory must exist before the store opens its file,
  // and must outlast the store.
  TempDir dir;
  vq::SqlitePreferenceStore store{dir.prefs()};
};
struct MemoryStore {
  vq::MemoryPreferenceStore store;
};

template <class Holder>
struct PrefsStoreRules : ::testing::Test {
  // The holder comes first because the reference below it is bound to the store inside it.
  Holder holder;
  vq::PreferenceStore& store = holder.store;
};
using Stores = ::testing::Types<SqliteStore, MemoryStore>;
TYPED_TEST_SUITE(PrefsStoreRules, Stores);

TYPED_TEST(PrefsStoreRules, RoundTripsIntegersAndStrings) {
  // The fixture is a template, so its member is found only through this; the local reference keeps
  // the rest of the test short.
  vq::PreferenceStore& store = this->store;
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal; made from a plain char pointer, the string would
  // end at the zero byte.
  const std::string awkward = "nul\0inside \xc3\xa9"s;
  EXPECT_FALSE(store.hasKey("coin"));

  for (int value : {0, 1, -1, 300, INT_MIN, INT_MAX}) {
    store.setInt("coin", value);
    // The fallback 42 is not among the values, so a lost write cannot pass for a stored one.
    EXPECT_EQ(store.getInt("coin", 42), value);
  }
  for (const std::string& value : {std::string(), std::string("vanchinh"), awkward}) {
    store.setString("selectedvan", value);
    EXPECT_EQ(store.getString("selectedvan", "fallback"), value);
  }
  // A view of nothing at all is still the empty string.
  store.setString("nothing", std::string_view());
  // The data pointer of such a view is null, which SQLite binds as NULL and not as empty text, so
  // this case needs its own check.
  EXPECT_EQ(store.getString("nothing", "fallback"), "");
  // The empty key is a key like the others.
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

  // The text "12" is not converted to a number: the type that was written decides, not what the
  // value looks like.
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

TYPED_TEST(PrefsStoreRules, BatchKeepsAllItsWritesOrNone) {
  vq::PreferenceStore& store = this->store;
  store.setInt("coin", 900);

  // A body that returns nothing keeps its writes. One that returns false or throws loses them, and
  // the exception still reaches the caller.
  EXPECT_TRUE(store.batch([&] {
    store.setInt("coin", store.getInt("coin") - 500);
    store.setInt("itemfly", 1);
    store.setString("nowcharacter", "nvgau");
    // Reads inside see the writes before them.
    EXPECT_EQ(store.getInt("coin"), 400);
    EXPECT_TRUE(store.hasKey("itemfly"));
    EXPECT_EQ(store.getString("nowcharacter"), "nvgau");
  }));
  EXPECT_EQ(store.getInt("coin"), 400);
  EXPECT_EQ(store.getInt("itemfly"), 1);

  EXPECT_FALSE(store.batch([&] {
    store.setInt("coin", 0);
    store.setInt("santa", 1);
    return false;
  }));
  EXPECT_EQ(store.getInt("coin"), 400);
  // Undoing takes a new key away altogether; it does not leave it behind with a value of 0.
  EXPECT_FALSE(store.hasKey("santa"));

  EXPECT_THROW(store.batch([&] {
    store.setInt("coin", 0);
    throw std::runtime_error("grant failed");
  }),
               std::runtime_error);
  EXPECT_EQ(store.getInt("coin"), 400);

  // A batch inside a batch is part of it: dropping the inner one keeps the outer writes.
  EXPECT_TRUE(store.batch([&] {
    store.setInt("key", 2);
    EXPECT_FALSE(store.batch([&] {
      store.setInt("key", 5);
      store.setInt("van", 1);
      return false;
    }));
    // The inner batch goes back to the value the outer one had written, 2, and not to the state
    // before the outer batch.
    EXPECT_EQ(store.getInt("key"), 2);
    EXPECT_TRUE(store.batch([&] { store.setInt("fly", 3); }));
  }));
  EXPECT_EQ(store.getInt("key"), 2);
  EXPECT_FALSE(store.hasKey("van"));
  EXPECT_EQ(store.getInt("fly"), 3);
}

TEST(PrefsSqliteStore, BatchReachesTheFileAsOneCommit) {
  TempDir dir;
  vq::SqlitePreferenceStore store(dir.prefs());
  store.setInt("coin", 900);
  // query opens a connection of its own, which sees committed data only. It also shows that an
  // open batch does not lock readers out, since an error would appear among the rows.
  store.batch([&] {
    store.setInt("coin", 400);
    store.setInt("itemfly", 1);
    // Another reader of the file sees none of it yet.
    EXPECT_EQ(query(dir.prefs(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
              std::vector<std::string>{"coin=900"});
  });
  EXPECT_EQ(query(dir.prefs(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coin=400", "itemfly=1"}));
}

TEST(PrefsSqliteStore, ValuesSurviveReopeningWithTheirSqliteTypes) {
  TempDir dir;
  // Created before both stores, so it covers the first creation of the file as well as the
  // reopening; neither may log anything.
  LogCapture log;
  {
    vq::SqlitePreferenceStore store(dir.prefs());
    EXPECT_TRUE(store.durable());
    store.setInt("coin", 1200);
    // The second write to a key replaces its row, so the query below finds coin once.
    store.setInt("coin", 1300);
    store.setString("nowcharacter", "nvgau");
  }
  vq::SqlitePreferenceStore store(dir.prefs());
  EXPECT_EQ(store.getInt("coin"), 1300);
  EXPECT_EQ(store.getString("nowcharacter"), "nvgau");
  // The types on disk matter because a value of the other type reads as the fallback.
  EXPECT_EQ(query(dir.prefs(), "SELECT key || ' ' || typeof(value) FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coin integer", "nowcharacter text"}));
  EXPECT_TRUE(log.lines().empty());
}

using testsupport::acknowledge;
using testsupport::killAfterAcknowledgements;

// Writes 1, 2, 3, ... to "counter".
void writeForever(const fs::path& file, int acknowledgements) {
  // Runs in the child process and never returns; the kill ends it, so the store is never closed
  // properly.
  vq::SqlitePreferenceStore store(file);
  for (int value = 1;; ++value) {
    store.setInt("counter", value);
    // Sent only after setInt has returned, so each number the parent receives stands for a write
    // that must survive.
    acknowledge(acknowledgements, value);
  }
}

TEST(PrefsSqliteStore, AcknowledgedWriteSurvivesTheProcessBeingKilled) {
  // The different counts let the kill fall at different stages in the life of the file.
  for (int acknowledgedBeforeKill : {1, 40, 157, 600}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    TempDir dir;
    const int last =
        killAfterAcknowledgements(acknowledgedBeforeKill, [&](int pipe) { writeForever(dir.prefs(), pipe); });

    // The check comes before the store opens the file, so it judges what the kill left behind.
    EXPECT_EQ(query(dir.prefs(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    vq::SqlitePreferenceStore store(dir.prefs());
    const int stored = store.getInt("counter");
    // The write in flight at the kill may or may not have made it.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);
  }
}

// Enough for 333,333 purchases at 3 coins, far more than the few hundred made before the kill, so
// the money does not run out.
constexpr int kCoinsAtStart = 1000000;

// Buys a jetpack level and two hoverboards for 3 coins, again and again, telling the
// pipe the level after each purchase.
void buyForever(const fs::path& file, int acknowledgements) {
  vq::SqlitePreferenceStore store(file);
  vq::World world;
  world.services().prefs = &store;
  managerdata& data = world.create("managerdata").add<managerdata>();
  for (;;) {
    // The price and both grants have to be saved as one unit. Both grants add to what is stored,
    // so after n purchases the level is n and there are 2n hoverboards.
    if (!buy(data, "itemfly", 3, [&] {
          data.SaveDataItemFly(1);
          data.savevan(2);
        }))
      _exit(1);
    // Each purchase adds one level, so the level also counts the purchases.
    acknowledge(acknowledgements, data.GetDataItemFly());
  }
}

TEST(PrefsSqliteStore, KilledPurchaseIsWhollyKeptOrWhollyUndone) {
  for (int acknowledgedBeforeKill : {1, 40, 157, 600}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    TempDir dir;
    { vq::SqlitePreferenceStore(dir.prefs()).setInt("coin", kCoinsAtStart); }
    const int last =
        killAfterAcknowledgements(acknowledgedBeforeKill, [&](int pipe) { buyForever(dir.prefs(), pipe); });

    vq::SqlitePreferenceStore store(dir.prefs());
    const int levels = store.getInt("itemfly");
    EXPECT_GE(levels, last);
    // The kill can fall between the saving of a purchase and its acknowledgement, which gives one
    // level more than the parent heard of.
    EXPECT_LE(levels, last + 1);
    // Every level bought was paid for, and came with its hoverboards.
    EXPECT_EQ(store.getInt("coin"), kCoinsAtStart - 3 * levels);
    // With 40 levels, for example, 1000000 - 120 = 999880 coins and 80 hoverboards have to be
    // there; any other combination means that part of a purchase was kept.
    EXPECT_EQ(store.getInt("van"), 2 * levels);
  }
}

// A way to make a file that the store cannot use. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void writeGarbage(const fs::path& file) {
  writeFile(file, garbage('a'));
}

void makeWrongTable(const fs::path& file) {
  // A sound database with a table of the right name but other columns, so the file opens and only
  // a look at the table shows that it is not a store.
  execute(file, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('coin', 5)");
}

void fillPrefs(const fs::path& file) {
  // The page size is set before the first table because damagePageTwo counts in pages of 4096. The
  // 300 rows of more than 200 bytes fill over 60000 bytes, so the table spreads over many pages.
  execute(file,
          "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
          "INSERT INTO prefs SELECT 'key' || i, printf('%.200c', 'v') FROM n");
}

// Page 2 holds the root of the first table made.
void damagePageTwo(const fs::path& file) {
  std::string bytes = readFile(file);
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Page 2 takes the bytes from 4096 to 8191. The noise is cut to 4096 so that the file keeps its
  // length and the other pages their places.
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
  // The logged change goes to a second table, so the log holds no good copy of page 2 that would
  // hide the damage.
  execute(file, "CREATE TABLE extra(x)");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally copies the log into the file and deletes it; this setting
  // leaves it where it is.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO extra VALUES(1)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  // The damage comes last, since SQLite still had to read a sound file to write the log.
  damagePageTwo(file);
}

// GoogleTest uses this to print the parameter by name.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

class PrefsUnusableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefsUnusableFile, IsSetAsideUnchangedAndAFreshStoreStarts) {
  TempDir dir;
  GetParam().make(dir.prefs());
  // Read before the store opens the file, as the copy to compare with the one set aside.
  const std::string original = readFile(dir.prefs());
  const fs::path log = dir.prefs().string() + "-wal";
  const std::string originalLog = fs::exists(log) ? readFile(log) : "";
  LogCapture capture;

  vq::SqlitePreferenceStore store(dir.prefs());

  EXPECT_TRUE(store.durable());
  // The WrongTable file had a row for coin, so this also shows that nothing is taken over from the
  // bad file.
  EXPECT_FALSE(store.hasKey("coin"));
  store.setInt("coin", 10);
  EXPECT_EQ(store.getInt("coin"), 10);

  const std::vector<fs::path> aside = asideFiles(dir.path());
  // This stops the test if it fails, because the lines below use the first entry.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), original);
  if (!originalLog.empty()) {
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), originalLog);
  }

  const std::vector<std::string> lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  // The one line has to name the new path, so that the old data can be found again, and must not
  // break into several lines.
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
  // Neither companion is a real SQLite file; their words only serve to recognise them after the
  // move.
  writeFile(dir.path() / "prefs.sqlite-wal", "old log");
  writeFile(dir.path() / "prefs.sqlite-shm", "old index");

  vq::SqlitePreferenceStore store(dir.prefs());
  // Writing makes the new database use companions of its own under the old names, which must not
  // touch the ones moved away.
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
  // Only the files of the fresh store go; the one set aside stays, so the next one may want the
  // same name.
  for (const char* fresh : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
    fs::remove(dir.path() / fresh, ignored);
  writeFile(dir.prefs(), garbage('b'));
  { vq::SqlitePreferenceStore store(dir.prefs()); }

  std::vector<std::string> kept;
  for (const fs::path& file : asideFiles(dir.path())) kept.push_back(readFile(file));
  // The order of directory entries is not fixed, so the contents are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{garbage('a'), garbage('b')}));
}

TEST(PrefsSqliteStore, UnwritableLocationFallsBackToMemory) {
  TempDir dir;
  // The parent folder does not exist, and SQLite creates files but not folders.
  const fs::path nowhere = dir.path() / "missing" / "prefs.sqlite";
  LogCapture log;

  vq::SqlitePreferenceStore store(nowhere);

  EXPECT_FALSE(store.durable());
  store.setString("selectedvan", "vantron");
  EXPECT_EQ(store.getString("selectedvan"), "vantron");
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
  // The store does not make the missing folder either.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A player's progress as a previous run of the game left it.
void writeProgress(const fs::path& file) {
  vq::SqlitePreferenceStore store(file);
  store.setInt("coin", 900);
  store.setInt("hd", 1);
}

// The same, by a run that crashed: the values are only in the log beside the file.
void writeProgressLeftOpen(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Without this the close would move the values into the file and remove the log, and nothing of
  // the crash would be left.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);"
                         "INSERT INTO prefs VALUES('coin', 900), ('hd', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

// The store and its log, byte for byte.
std::string snapshot(const fs::path& file) {
  // The -shm index is left out because SQLite may rebuild it just for reading. A missing log
  // counts the same as an empty one.
  const fs::path log = file.string() + "-wal";
  return readFile(file) + "|" + (fs::exists(log) ? readFile(log) : "");
}

void expectOneLineAboutMemory(const std::vector<std::string>& lines) {
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
  // A healthy file that merely cannot be written must not be reported as damaged.
  EXPECT_EQ(lines[0].find("corrupt"), std::string::npos) << lines[0];
}

// While it lives no file of this process grows past `bytes`: writing past it fails as on
// a full disk (with EFBIG where a full disk says ENOSPC), and needs no privileges.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that
    // SQLite can report.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// A small memory file system that can be filled to its last page; mounting it needs root.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : path_(at) {
    fs::create_directory(at);
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") == 0;
    // A failed mount is kept as a reason and not thrown, so the test can skip itself; errno is
    // read before another call can change it.
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    // Detaching works even while files on it are open. It has to happen before TempDir removes the
    // folder, so the disk is declared after the directory.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const fs::path& path() const { return path_; }

  // Takes every page but `room` bytes.
  void fillLeaving(off_t room) {
    const int fd = open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string page(4096, 'f');
    while (write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) {
    }
    // Rounded down to whole pages, so that cutting off room bytes frees exactly that many pages:
    // 40960 gives back ten.
    const off_t full = lseek(fd, 0, SEEK_END) / 4096 * 4096;
    EXPECT_GE(full, room);
    EXPECT_EQ(ftruncate(fd, full - room), 0);
    close(fd);
  }
  void makeRoom() { fs::remove(filler()); }

 private:
  fs::path filler() const { return path_ / "filler"; }

  fs::path path_;
  bool mounted_ = false;
  std::string why_;
};

struct NoRoom {
  const char* name;
  bool fullDisk;  // a full file system, or a limit on the size of files
  off_t room;     // 0: nothing grows, not even the index SQLite makes at opening
};

void PrintTo(const NoRoom& room, std::ostream* out) {
  *out << room.name;
}

class PrefsNoRoom : public ::testing::TestWithParam<NoRoom> {};

TEST_P(PrefsNoRoom, HealthyFileIsLeftAloneAndTheRunPlaysOnInMemory) {
  TempDir dir;
  std::optional<SmallDisk> disk;
  fs::path folder = dir.path();
  if (GetParam().fullDisk) {
    disk.emplace(dir.path() / "disk");
    if (!disk->mounted()) GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << disk->why() << "): needs root";
    folder = disk->path();
  }
  const fs::path prefs = folder / "prefs.sqlite";
  writeProgress(prefs);
  // The main file only, without its log: saves that still work may go to the log.
  const std::string before = readFile(prefs);

  int saved = 900;
  {
    // Declared before the store and so destroyed after it: closing the store also has to cope
    // without room.
    std::optional<FileSizeLimit> limit;
    if (disk) {
      disk->fillLeaving(GetParam().room);
    } else {
      limit.emplace(static_cast<rlim_t>(GetParam().room));
    }
    LogCapture log;
    vq::SqlitePreferenceStore store(prefs);
    EXPECT_EQ(store.getInt("coin"), 900);
    EXPECT_EQ(store.getInt("hd"), 1);
    // Save until the disk takes no more; the game goes on seeing what it wrote.
    for (int coin = 901; coin < 1000 && store.durable(); ++coin) {
      store.setInt("coin", coin);
      EXPECT_EQ(store.getInt("coin"), coin);
      // A write counts as saved only if the store is still durable after it. If 904 is the first
      // to fail, saved stays at 903, although the store reads 904.
      if (store.durable()) saved = coin;
    }
    EXPECT_FALSE(store.durable());
    EXPECT_EQ(store.getInt("hd"), 1);
    expectOneLineAboutMemory(log.lines());
  }
  if (disk) disk->makeRoom();

  // Saves that worked went to the log beside the file; the file itself is as it was.
  EXPECT_TRUE(readFile(prefs) == before);
  EXPECT_TRUE(asideFiles(folder).empty());
  // With room again, a new store has to find the last save that worked, which for the two opening
  // cases is still 900.
  vq::SqlitePreferenceStore store(prefs);
  EXPECT_TRUE(store.durable());
  EXPECT_EQ(store.getInt("coin"), saved);
  EXPECT_EQ(store.getInt("hd"), 1);
}

// 32768 bytes is the size of the index, so with that limit the log can grow to the same size.
// 40960 is the index plus two pages of 4096 for the log.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsNoRoom,
                         ::testing::Values(NoRoom{"FileSizeLimitAtOpening", false, 0},
                                           // The index fits, the log fills up after a few saves.
                                           NoRoom{"FileSizeLimitAtSaving", false, 32768},
                                           NoRoom{"FullDiskAtOpening", true, 0},
                                           // The index and one save.
                                           NoRoom{"FullDiskAtSaving", true, 40960}),
                         [](const testing::TestParamInfo<NoRoom>& test) { return std::string(test.param.name); });

struct Unwritable {
  const char* name;
  std::function<void(const fs::path&)> make;
  // False also denies reading, and then the store starts empty and the values read as 0.
  bool readable;
};

void PrintTo(const Unwritable& file, std::ostream* out) {
  *out << file.name;
}

class PrefsUnwritableFile : public ::testing::TestWithParam<Unwritable> {};

// An exit status apart from 0 and 1, which the child uses for passed and failed.
constexpr int kSkipped = 77;

// The store file and its companions, readable by others or not, and never writable by them.
void restrict(const fs::path& file, bool readable, bool byOthers) {
  // When root owns the files the child counts as others, so the last digit decides: 0644 lets it
  // read, 0600 does not. Otherwise the child is the owner, and 0444 or no rights at all apply.
  const fs::perms mode =
      byOthers ? (readable ? fs::perms(0644) : fs::perms(0600)) : (readable ? fs::perms(0444) : fs::perms::none);
  for (const char* suffix : {"", "-wal", "-shm"})
    if (fs::exists(file.string() + suffix)) fs::permissions(file.string() + suffix, mode);
}

TEST_P(PrefsUnwritableFile, IsLeftAloneAndTheRunPlaysOnWithWhatItHolds) {
  TempDir dir;
  GetParam().make(dir.prefs());
  // Taken before the rights are reduced, since the file may not be readable afterwards.
  const std::string before = snapshot(dir.prefs());
  // Root writes any file, so root runs the game as another user, in a folder open to it.
  const bool asOtherUser = geteuid() == 0;
  // The folder stays writable, so the child could rename the file or create another; leaving it
  // alone is then up to the store.
  if (asOtherUser) fs::permissions(dir.path(), fs::perms::all);
  restrict(dir.prefs(), GetParam().readable, asOtherUser);

  // The child gives up its user for good, which must not happen to the process that runs the other
  // tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, because after setuid the process may no longer change it. The
    // access check finds a folder that the other user cannot reach through its parents.
    if (asOtherUser && (setgid(65534) != 0 || setuid(65534) != 0 || access(dir.path().c_str(), W_OK | X_OK) != 0)) {
      std::fprintf(stderr, "cannot run as user 65534 in %s: %s\n", dir.path().c_str(), std::strerror(errno));
      _exit(kSkipped);
    }
    {
      LogCapture log;
      vq::SqlitePreferenceStore store(dir.prefs());
      EXPECT_FALSE(store.durable());
      const int held = GetParam().readable ? 900 : 0;
      EXPECT_EQ(store.getInt("coin"), held);
      EXPECT_EQ(store.getInt("hd"), GetParam().readable ? 1 : 0);
      // Gives 400 or -500, neither of which the file holds, so the read below has to come from
      // memory.
      store.setInt("coin", held - 500);
      EXPECT_EQ(store.getInt("coin"), held - 500);
      expectOneLineAboutMemory(log.lines());
    }
    // _exit does not flush stdio, so the messages of failed checks would be lost. It also skips
    // the destructors, which keeps the child from removing the directory the parent still needs.
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "cannot run the store as another user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are above";

  // Makes the files readable and writable for their owner again, whoever runs the test, before
  // they are compared and reopened.
  restrict(dir.prefs(), true, true);
  EXPECT_TRUE(snapshot(dir.prefs()) == before);
  EXPECT_TRUE(asideFiles(dir.path()).empty());
  vq::SqlitePreferenceStore store(dir.prefs());
  EXPECT_TRUE(store.durable());
  EXPECT_EQ(store.getInt("coin"), 900);
  EXPECT_EQ(store.getInt("hd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsUnwritableFile,
                         ::testing::Values(Unwritable{"ReadOnly", writeProgress, true},
                                           Unwritable{"ReadOnlyLeftOpenByACrash", writeProgressLeftOpen, true},
                                           Unwritable{"Unreadable", writeProgress, false}),
                         [](const testing::TestParamInfo<Unwritable>& test) { return std::string(test.param.name); });

TEST(PrefsSqliteStore, ValueOfTheOtherTypeReadsAsTheFallbackAndStaysUntilWritten) {
  TempDir dir;
  writeProgress(dir.prefs());
  // Puts in types and sizes that do not fit the keys: text for coin, a number for selectedvan, a
  // fraction, and 4294967296 = 2^32, which is more than an int holds.
  execute(dir.prefs(),
          "UPDATE prefs SET value = '500' WHERE key = 'coin';"
          "INSERT INTO prefs VALUES('selectedvan', 7), ('key', 2.5), ('van', 4294967296)");
  const char* kHeld = "SELECT key || ' ' || typeof(value) || ' ' || value FROM prefs ORDER BY key";
  const std::vector<std::string> held = query(dir.prefs(), kHeld);
  {
    LogCapture log;
    vq::SqlitePreferenceStore store(dir.prefs());
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(store.getInt("coin", -1), -1);
      EXPECT_EQ(store.getString("selectedvan", "none"), "none");
      EXPECT_EQ(store.getInt("key"), 0);
      EXPECT_EQ(store.getInt("van"), 0);
    }
    // The key still counts as present, although reading it as a number gives the fallback.
    EXPECT_TRUE(store.hasKey("coin"));
    // hd is 1 already, so a write takes place but the table must still equal the rows held from
    // before.
    store.setInt("hd", 1);

    // One line for each key, however often it is read.
    const std::vector<std::string> lines = log.lines();
    // Twelve reads of four keys give four lines, in the order in which the keys were first read.
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    const char* keys[] = {"\"coin\"", "\"selectedvan\"", "\"key\"", "\"van\""};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(keys[i]), std::string::npos) << lines[i];
    EXPECT_TRUE(store.durable());
  }
  // Type and value are both compared, so a store that quietly converted a row while reading it
  // would fail here.
  EXPECT_EQ(query(dir.prefs(), kHeld), held);

  // The game writing the key is what replaces it.
  vq::SqlitePreferenceStore store(dir.prefs());
  store.setInt("coin", 20);
  EXPECT_EQ(store.getInt("coin"), 20);
}

}  // namespace
