// The corpora of the fuzzers of the input script, the command line and the saved game's
// values, replayed as the fuzzers read them: each file reads or is refused without harm,
// the files named "bad-*" are refused and the others read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/stored_values_input.h"
#include "app/Options.h"
#include "core/Clock.h"
#include "core/World.h"
#include "harness/Script.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredDailyRewards.h"
#include "platform/notify/StoredNotifications.h"
#include "progress/managerdata.h"
#include "support/RunVelquor.h"

namespace {

namespace fs = std::filesystem;

struct CorpusFile {
  std::string name;
  std::string bytes;
  bool bad() const { return name.rfind("bad-", 0) == 0; }
};

std::vector<CorpusFile> corpus(const char* name) {
  const fs::path dir = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / name;
  std::vector<CorpusFile> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files.push_back({entry.path().filename().string(), testsupport::readFile(entry.path())});
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

TEST(FuzzCorpus, ScriptsReadOrAreRefusedWithALineNumber) {
  const std::vector<CorpusFile> files = corpus("script");
  ASSERT_FALSE(files.empty());
  for (const CorpusFile& file : files) {
    SCOPED_TRACE(file.name);
    std::istringstream in(file.bytes);
    if (file.bad()) {
      EXPECT_THROW(velquor::parseScript(in), velquor::ScriptError);
    } else {
      EXPECT_FALSE(velquor::parseScript(in).empty());
    }
  }
}

TEST(FuzzCorpus, CommandLinesReadOrAreRefused) {
  const std::vector<CorpusFile> files = corpus("options");
  ASSERT_FALSE(files.empty());
  for (const CorpusFile& file : files) {
    SCOPED_TRACE(file.name);
    std::vector<std::string> args(1);
    for (char c : file.bytes) {
      if (c)
        args.back().push_back(c);
      else
        args.emplace_back();
    }
    if (file.bad()) {
      EXPECT_THROW(velquor::parseOptions(args), velquor::OptionError);
    } else {
      EXPECT_NO_THROW(velquor::parseOptions(args));
    }
  }
}

// Whatever the saved game holds, the store opens on it, the daily rewards give a day of
// the week, the reminders read in the order they are due, and the progress loads.
TEST(FuzzCorpus, SavedValuesOpenAndRead) {
  const std::vector<CorpusFile> files = corpus("stored_values");
  ASSERT_FALSE(files.empty());
  for (const CorpusFile& file : files) {
    SCOPED_TRACE(file.name);
    testsupport::TempDir dir;
    ASSERT_TRUE(storedvalues::writeStoredValues(dir / "prefs.sqlite", file.bytes));
    vq::SqlitePreferenceStore store(dir / "prefs.sqlite",
                                    {vq::StoredDailyRewards::kTable, vq::StoredNotifications::kTable});
    EXPECT_TRUE(store.durable());
    const vq::SettableClock clock(*vq::parseUtc("2026-12-23T09:00:00Z"));
    vq::StoredDailyRewards rewards(store, store.table(vq::StoredDailyRewards::kTable), clock,
                                   {{"100", 100, "coin"}, {"1", 1, "key"}});
    const int day = rewards.day();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 2);
    if (rewards.claim()) {
      EXPECT_EQ(rewards.day(), day % 2 + 1);
    }
    vq::StoredNotifications notifications(store.table(vq::StoredNotifications::kTable), clock);
    const std::vector<vq::PendingNotification> pending = notifications.pending();
    EXPECT_TRUE(
        std::is_sorted(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.due < b.due; }));
    vq::World world;
    world.services().prefs = &store;
    world.create("managerdata").add<managerdata>();
    EXPECT_LE(store.getInt("dailybox"), 0) << "an older game's daily boxes are owed as boxes";
  }
}

}  // namespace
