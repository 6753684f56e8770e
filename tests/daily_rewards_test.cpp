// The daily rewards: one claim a day on the calendar's clock, whatever it is set to; the
// claim and what it credits saved as one, through a kill; the claim panel of the main
// menu and its handler's credit; the clock of the command line and of a script.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"
#include "core/Button.h"
#include "core/Clock.h"
#include "core/Trace.h"
#include "core/World.h"
#include "harness/Script.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredDailyRewards.h"
#include "progress/DailyRewardList.h"
#include "scene/mainlv.h"
#include "support/KilledChild.h"
#include "support/PhysicsWorld.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

using namespace std::chrono_literals;
using vq::StoredDailyRewards;

// Nine in the morning UTC, the same moment as the text "2026-12-23T09:00:00Z" used by the clock
// tests further down.
const vq::UtcSeconds kStart = std::chrono::sys_days(std::chrono::December / 23 / 2026) + 9h;

// The game's week of rewards over a store in memory, on a clock that moves when told.
struct Rewards {
  // The listener keeps a pointer to this object, so a Rewards must stay where it was made and not
  // be copied or moved.
  Rewards() {
    rewards.addClaimListener([this](int day) { claimed.push_back(day); });
  }
  // The order of the members matters: `rewards` is built from the store and the clock, so both
  // must come before it. `claimed` may follow, because the listener that fills it is added only in
  // the constructor's body.
  vq::MemoryPreferenceStore prefs;
  vq::SettableClock clock{kStart};
  StoredDailyRewards rewards{prefs, prefs.table(StoredDailyRewards::kTable), clock, dailyRewardList()};
  std::vector<int> claimed;
};

TEST(DailyRewards, OneClaimADayFromTheLastClaimWhereverTheClockIsSet) {
  struct Step {
    const char* what;
    // Moves add up from step to step; they are not counted from kStart.
    std::chrono::seconds move;
    int claims;  // the day claimed, or 0: refused
  };
  // The second claim falls 24 h after kStart and the third 72 h later, at 96 h. Two missed days do
  // not skip a reward or add a claim. Back 240 h and forward again ends 1 h after the third claim,
  // so 23 h more make the full day and the fourth claim is due.
  const Step steps[] = {
      {"the first claim is ready at once", 0s, 1},
      {"a second tap the same moment", 0s, 0},
      {"a second short of a day", 24h - 1s, 0},
      {"a day after the last claim", 1s, 2},
      {"two days skipped: the next day of the cycle, once", 72h, 3},
      {"an hour later", 1h, 0},
      {"the clock set back ten days", -240h, 0},
      {"and forward again to an hour after the claim", 240h, 0},
      {"a day after the claim", 23h, 4},
  };
  Rewards r;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    r.clock.move(step.move);
    // Taken before the claim, so that a refused one can be shown to leave the stored rows exactly
    // as they were.
    const auto before = r.prefs.table(StoredDailyRewards::kTable).values();
    EXPECT_EQ(r.rewards.ready(), step.claims != 0);
    r.claimed.clear();
    EXPECT_EQ(r.rewards.claim(), step.claims != 0);
    if (step.claims) {
      EXPECT_EQ(r.claimed, std::vector<int>{step.claims});
      EXPECT_FALSE(r.rewards.ready());
      // The next day is counted from the moment of this claim and not from when it first became
      // due, so a late claim moves the following ones as well.
      EXPECT_EQ(r.rewards.nextClaimAt(), r.clock.now() + 24h);
    } else {
      EXPECT_TRUE(r.claimed.empty());
      EXPECT_EQ(r.prefs.table(StoredDailyRewards::kTable).values(), before) << "a refused claim writes nothing";
    }
  }
}

TEST(DailyRewards, TheWeekStartsAgainAfterItsLastDay) {
  Rewards r;
  ASSERT_EQ(r.rewards.dayCount(), 7);
  // Nine claims over seven rewards: the eighth and ninth must be days 1 and 2 again.
  for (int claim = 0; claim < 9; ++claim) {
    ASSERT_TRUE(r.rewards.claim());
    r.clock.move(24h);
  }
  EXPECT_EQ(r.claimed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
  EXPECT_EQ(r.rewards.reward(1).key, "coin");
  EXPECT_EQ(r.rewards.reward(5).key, vq::DailyRewards::kMysteryBox);
  // Days are numbered from 1 to 7, so 0 and 8 are the nearest values outside.
  EXPECT_THROW(r.rewards.reward(0), std::out_of_range);
  EXPECT_THROW(r.rewards.reward(8), std::out_of_range);
}

// A saved game holding counts and times the game never writes (another program's, a
// damaged disk's) still walks the week in order, one claim a day.
TEST(DailyRewards, OddStoredStateStillGivesTheDaysInOrder) {
  struct Case {
    const char* what;
    int claims;
    std::string lastclaim;
    int firstDay;
  };
  // The day is the count modulo 7, plus 1, so a count of 3 gives day 4. The largest int leaves
  // remainder 1 and gives day 2, and adding 1 to it would overflow, yet the days must go on as 2,
  // 3, 4. A negative count is taken as a fresh start.
  const Case cases[] = {
      {"the largest count", std::numeric_limits<int>::max(), "", std::numeric_limits<int>::max() % 7 + 1},
      {"a count below zero", -5, "", 1},
      {"a last claim past the year 9999", 3, std::to_string(std::numeric_limits<long long>::max()), 4},
      {"a last claim before the year 0", 3, std::to_string(std::numeric_limits<long long>::min()), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rewards r;
    r.prefs.table(StoredDailyRewards::kTable).setInt("claims", c.claims);
    // The time is stored as text, which is how values far beyond an int can get there at all.
    if (!c.lastclaim.empty()) r.prefs.table(StoredDailyRewards::kTable).setString("lastclaim", c.lastclaim);
    EXPECT_TRUE(r.rewards.ready()) << "a time that is not the game's is no claim";
    for (int claim = 0; claim < 3; ++claim) {
      ASSERT_TRUE(r.rewards.claim());
      EXPECT_FALSE(r.rewards.ready());
      r.clock.move(24h);
    }
    // Each following day is d % 7 + 1, which turns 7 into 1 and otherwise adds one: a first day of
    // 4 gives 4, 5, 6.
    EXPECT_EQ(r.claimed, (std::vector<int>{c.firstDay, c.firstDay % 7 + 1, (c.firstDay % 7 + 1) % 7 + 1}));
  }
}

// A listener's credit that fails takes the claim with it: the day is still to claim.
TEST(DailyRewards, AFailedCreditUndoesTheClaim) {
  Rewards r;
  r.prefs.setInt("coin", 7);
  // The coins are written before the throw, so there is a change to take back: 107 must be 7
  // again. The exception has to reach the caller of claim() as well.
  r.rewards.addClaimListener([&](int) {
    r.prefs.setInt("coin", 107);
    throw std::runtime_error("no room");
  });
  EXPECT_THROW(r.rewards.claim(), std::runtime_error);
  EXPECT_EQ(r.prefs.getInt("coin"), 7);
  EXPECT_TRUE(r.prefs.table(StoredDailyRewards::kTable).values().empty());
  EXPECT_TRUE(r.rewards.ready());
  EXPECT_EQ(r.rewards.day(), 1);
}

// Returns the first column of each row, with "NULL" for a null. The file is opened read-only, so a
// look at it cannot create or change it. Errors are not reported but come back as no rows, so
// compare the result with rows that must exist.
std::vector<std::string> query(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<std::string> rows;
  sqlite3_exec(
      db, sql,
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// The rewards on disk: a table of their own beside prefs, the claim's rows and the
// credit in one commit, read back by a later game.
TEST(DailyRewardsOnDisk, TheClaimAndItsCreditAreKeptTogetherInTheirOwnTable) {
  testsupport::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  vq::SettableClock clock(kStart);
  {
    // The block ends the first store before the file is queried, so what is read below comes from
    // the disk.
    vq::SqlitePreferenceStore store(file, {StoredDailyRewards::kTable});
    StoredDailyRewards rewards(store, store.table(StoredDailyRewards::kTable), clock, dailyRewardList());
    rewards.addClaimListener([&](int) { store.setInt("coin", store.getInt("coin") + 100); });
    ASSERT_TRUE(rewards.claim());
  }
  EXPECT_EQ(query(file, "SELECT key || '=' || value FROM prefs"), std::vector<std::string>{"coin=100"});
  // Exactly two rows are expected, the count and the time of the claim in seconds, and the coins
  // must not appear among them.
  EXPECT_EQ(query(file, "SELECT key || '=' || value FROM dailyrewards ORDER BY key"),
            (std::vector<std::string>{"claims=1", "lastclaim=" + std::to_string(kStart.time_since_epoch().count())}));

  vq::SqlitePreferenceStore store(file, {StoredDailyRewards::kTable});
  StoredDailyRewards rewards(store, store.table(StoredDailyRewards::kTable), clock, dailyRewardList());
  // The clock has not moved since the claim, so the reopened rewards must refuse on the strength
  // of the stored time alone, although the next day is already known to be 2.
  EXPECT_FALSE(rewards.ready());
  EXPECT_EQ(rewards.day(), 2);
  clock.move(24h);
  EXPECT_TRUE(rewards.ready());
}

// Claims a day's reward of 100 coins again and again, a day apart on its clock, telling
// the pipe the claims made.
void claimForever(const std::filesystem::path& file, int acknowledgements) {
  // Runs in the child process that gets killed and has no normal way out. With a single reward in
  // the list each claim is worth 100 coins, so at any moment the store should hold 100 times the
  // number of claims.
  vq::SqlitePreferenceStore store(file, {StoredDailyRewards::kTable});
  vq::SettableClock clock(kStart);
  StoredDailyRewards rewards(store, store.table(StoredDailyRewards::kTable), clock, {{"100 Coins", 100, "coin"}});
  rewards.addClaimListener([&](int) { store.setInt("coin", store.getInt("coin") + 100); });
  for (int claims = 1;; ++claims) {
    // _exit ends the child at once, without running the exit handlers or destructors it shares
    // with the parent's code.
    if (!rewards.claim()) _exit(1);
    // The number is sent only after claim() has returned, so the parent never hears of a claim
    // that is not yet stored.
    testsupport::acknowledge(acknowledgements, claims);
    clock.move(24h);
  }
}

TEST(DailyRewardsOnDisk, AKilledClaimIsCreditedOnceOrNotAtAll) {
  // Killing after different numbers of claims lets the kill land at different points of the
  // store's work.
  for (int acknowledgedBeforeKill : {1, 40, 157, 600}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    const int last =
        testsupport::killAfterAcknowledgements(acknowledgedBeforeKill, [&](int pipe) { claimForever(file, pipe); });

    vq::SqlitePreferenceStore store(file, {StoredDailyRewards::kTable});
    const int claims = store.table(StoredDailyRewards::kTable).getInt("claims");
    // The child can be killed after a claim is stored but before it is acknowledged, so the file
    // may be one claim ahead of the last number heard, but never behind it.
    EXPECT_GE(claims, last);
    EXPECT_LE(claims, last + 1);
    EXPECT_EQ(store.getInt("coin"), 100 * claims) << "every claim recorded was credited, and only those";
  }
}

// The game's scene with the rewards in its services.
struct DailyScene {
  // The services are filled in before the scene loads, so the menu controller finds the rewards
  // when it is set up and can listen for claims.
  DailyScene() {
    world().services().prefs = &rewards.prefs;
    world().services().clock = &rewards.clock;
    world().services().dailyRewards = &rewards.rewards;
    addScenes(world());
    world().loadSceneNow("mainlv");
    w.frames(1);
  }
  vq::World& world() { return w.world; }
  UImanager& menus() { return *world().instance<UImanager>(); }
  vq::Button& button(const char* name) { return *world().find(name)->get<vq::Button>(); }
  // An empty reference counts as not shown, so panels can be asked about without checking them
  // first.
  bool shown(const vq::ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }

  // Declared before the world so as to outlive it: the world's services point into this member.
  Rewards rewards;
  testsupport::PhysicsWorld w;
};

TEST(DailyClaim, TheDaysRewardGoesToItsKeyWithTheBonus) {
  struct Case {
    const char* what;
    std::optional<int> bonus;
    int coins;
  };
  for (const Case& c : {Case{"no bonus stored", std::nullopt, 100}, Case{"a bonus of 5", 5, 105}}) {
    SCOPED_TRACE(c.what);
    DailyScene s;
    // Compared as a difference, so the test does not depend on the coins the scene starts with.
    const int coinsBefore = s.rewards.prefs.getInt("coin");
    if (c.bonus) s.rewards.prefs.setInt("MY_REWARD_KEY", *c.bonus);
    std::ostringstream out;
    vq::Trace trace(out);
    s.world().services().trace = &trace;

    s.menus().openDailyRewards();
    ASSERT_TRUE(s.shown(s.menus().paneldaily));
    // Pressed twice at the same moment: the second press must add neither coins nor a second claim
    // event. The clicks come before endFrame, so that their events are in the line parsed below.
    s.button("btnclaim").click();
    s.button("btnclaim").click();
    trace.endFrame(s.world());
    EXPECT_EQ(s.rewards.prefs.getInt("coin"), coinsBefore + c.coins);
    EXPECT_FALSE(s.button("btnclaim").interactable);
    const auto line = vq::Trace::Json::parse(out.str());
    std::vector<vq::Trace::Json> claims;
    for (const auto& e : line["ev"])
      if (e["ev"] == "claim") claims.push_back(e);
    // The traced amount is what was credited, bonus included: 105 with a bonus of 5.
    EXPECT_EQ(claims, std::vector<vq::Trace::Json>{vq::Trace::Json::parse(
                          R"({"ev":"claim","day":1,"reward":"coin","amount":)" + std::to_string(c.coins) + "}")});
    s.button("btncloseday").click();
    EXPECT_FALSE(s.shown(s.menus().paneldaily));
  }
}

// What a box's prize adds to; a daily box's prize is one of them.
int belongings(vq::MemoryPreferenceStore& prefs) {
  // The three counts are added only to see that something was gained, since the prize is not known
  // beforehand.
  return prefs.getInt("coin") + prefs.getInt("key") + prefs.getInt("van");
}

TEST(DailyClaim, AMysteryBoxDayStoresABoxThatItsTapCreditsAndWhoseCloseLeadsToNoResults) {
  DailyScene s;
  // Four claims made means that day 5 is next, the day of the mystery box.
  s.rewards.prefs.table(StoredDailyRewards::kTable).setInt("claims", 4);
  const int before = belongings(s.rewards.prefs);
  ASSERT_EQ(s.rewards.rewards.day(), 5);
  s.menus().openDailyRewards();
  s.button("btnclaim").click();
  EXPECT_TRUE(s.shown(s.menus().panelbox));
  EXPECT_TRUE(s.menus().buyitemboxintheshop);
  EXPECT_EQ(belongings(s.rewards.prefs), before) << "the box's prize comes with its tap";
  EXPECT_EQ(s.rewards.prefs.getInt("boxes"), 1) << "stored with the claim";

  s.button("btnopenbox").click();
  EXPECT_GT(belongings(s.rewards.prefs), before);
  EXPECT_EQ(s.rewards.prefs.getInt("boxes"), 0);
  s.w.frames(61);  // past the close's guard
  s.button("btnclosebox").click();
  s.w.frames(2);
  EXPECT_FALSE(s.shown(s.menus().panelbox));
  EXPECT_FALSE(s.shown(s.menus().panellost)) << "a daily box leads to no results";
  s.menus().openDailyRewards();
  EXPECT_FALSE(s.shown(s.menus().panelbox)) << "an opened box is not offered again";
}

// A game gone between the claim of a box and its tap (here: the scene loaded again over
// the same store) offers the box when the daily rewards open, until its prize is credited.
TEST(DailyClaim, ABoxClaimedButNotOpenedIsOfferedAgainUntilItsPrizeIsCredited) {
  DailyScene s;
  s.rewards.prefs.table(StoredDailyRewards::kTable).setInt("claims", 4);
  s.menus().openDailyRewards();
  s.button("btnclaim").click();
  // The reload drops what the old menu held in memory, so only the stored count of boxes can bring
  // the box back.
  s.world().loadSceneNow("mainlv");
  s.w.frames(1);
  const int before = belongings(s.rewards.prefs);

  s.menus().openDailyRewards();
  ASSERT_TRUE(s.shown(s.menus().panelbox));
  s.button("btnclosebox").click();
  EXPECT_EQ(s.rewards.prefs.getInt("boxes"), 1) << "closed unopened, it stays";
  s.menus().closeDailyRewards();
  s.menus().openDailyRewards();
  ASSERT_TRUE(s.shown(s.menus().panelbox));
  s.button("btnopenbox").click();
  EXPECT_GT(belongings(s.rewards.prefs), before);
  EXPECT_EQ(s.rewards.prefs.getInt("boxes"), 0);
  // The clock has stood still since the claim: opening the kept box must neither need nor use up
  // another day.
  EXPECT_FALSE(s.rewards.rewards.ready()) << "no second claim comes with it";
}

// A home reload makes a new menu controller: the old one's listener must be gone, or a
// claim would be credited twice.
TEST(DailyClaim, AClaimAfterTheSceneIsLoadedAgainIsCreditedOnce) {
  DailyScene s;
  s.world().loadSceneNow("mainlv");
  s.w.frames(1);
  const int coinsBefore = s.rewards.prefs.getInt("coin");
  s.menus().openDailyRewards();
  s.button("btnclaim").click();
  // Exactly 100 more; a listener left behind by the first menu would make it 200.
  EXPECT_EQ(s.rewards.prefs.getInt("coin"), coinsBefore + 100);
}

TEST(DailyClock, TimesAndStepsAreReadExactlyOrRefused) {
  EXPECT_EQ(vq::parseUtc("2026-12-23T09:00:00Z"), kStart);
  EXPECT_EQ(vq::parseUtc("2028-02-29T23:59:59Z"), std::chrono::sys_days(std::chrono::February / 29 / 2028) + 86399s);
  // In order: no Z, a space for the T, 29 February in a year that is not a leap year, hour 24,
  // month 13, a sign within the year, and no text at all.
  for (const char* bad : {"2026-12-23T09:00:00", "2026-12-23 09:00:00Z", "2027-02-29T09:00:00Z", "2026-12-23T24:00:00Z",
                          "2026-13-01T09:00:00Z", "+026-12-23T09:00:00Z", ""})
    EXPECT_FALSE(vq::parseUtc(bad)) << bad;

  EXPECT_EQ(velquor::parseOptions({"--clock", "2026-12-23T09:00:00Z"}).clock, kStart);
  EXPECT_FALSE(velquor::parseOptions({}).clock);
  EXPECT_THROW(velquor::parseOptions({"--clock", "tomorrow"}), velquor::OptionError);

  struct Step {
    const char* text;
    int64_t seconds;
  };
  // A step is a whole number and a unit with an optional sign, so "90s" goes forward just as "+2d"
  // does.
  for (const Step& step : {Step{"+25h", 25 * 3600}, Step{"-30m", -1800}, Step{"90s", 90}, Step{"+2d", 172800}}) {
    std::istringstream in(std::string(R"({"t":1,"clock":")") + step.text + "\"}");
    const auto lines = velquor::parseScript(in);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].action, velquor::ScriptLine::Action::Clock);
    EXPECT_EQ(lines[0].clockStep, step.seconds) << step.text;
  }
  // These are pasted in as raw JSON, quotes included: no unit, no number, two signs, an unknown
  // unit, a fraction, a bare number in place of a string, and an empty string.
  for (const char* bad : {R"("25")", R"("h")", R"("+-2h")", R"("2w")", R"("1.5h")", R"(25)", R"("")"}) {
    std::istringstream in(std::string(R"({"t":1,"clock":)") + bad + "}");
    EXPECT_THROW(velquor::parseScript(in), velquor::ScriptError) << bad;
  }
}

// Headless, as a player would: the daily button, the claim, a day later on the script's
// clock the next claim, and a third press too early.
TEST(DailyClaim, AScriptClaimsTwoDaysOnItsClock) {
  testsupport::TempDir dir;
  {
    // The inner block closes the script, and with that flushes it, before the game is started to
    // read it.
    std::ofstream script(dir / "s.jsonl");
    script << R"({"t":9,"press":"btn4"})"
              "\n"
           << R"({"t":9.1,"press":"btnclaim"})"
              "\n"
           << R"({"t":9.2,"clock":"+25h"})"
              "\n"
           << R"({"t":9.4,"press":"btnclaim"})"
              "\n"
           << R"({"t":9.6,"press":"btnclaim"})"
              "\n"
           << R"({"t":10,"quit":true})"
              "\n";
  }
  // Both clocks count here: the script's "t" orders the presses, while --clock sets the calendar.
  // The +25h step makes the second claim due, and the third press comes only 0.2 later and is
  // refused.
  const auto r =
      testsupport::runVelquor("--headless --seed 2 --clock 2026-12-23T09:00:00Z --data-dir " + (dir / "data").string() +
                              " --script " + (dir / "s.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<vq::Trace::Json> claims;
  std::istringstream trace(testsupport::readFile(dir / "t.jsonl"));
  // The trace is one JSON object for each line, and the claims are gathered from all of them, so
  // an extra claim anywhere in the run would show.
  for (std::string text; std::getline(trace, text);) {
    const auto line = vq::Trace::Json::parse(text);
    for (const auto& e : line["ev"])
      if (e["ev"] == "claim") claims.push_back(e);
  }
  EXPECT_EQ(claims, (std::vector<vq::Trace::Json>{
                        vq::Trace::Json::parse(R"({"ev":"claim","day":1,"reward":"coin","amount":100})"),
                        vq::Trace::Json::parse(R"({"ev":"claim","day":2,"reward":"key","amount":1})"),
                    }));
  // Opened after the game has ended, to check that what the trace reported was also saved. The
  // data directory was new, so the totals are exactly those of the two claims.
  vq::SqlitePreferenceStore store(dir / "data" / "prefs.sqlite", {StoredDailyRewards::kTable});
  EXPECT_EQ(store.getInt("coin"), 100);
  EXPECT_EQ(store.getInt("key"), 1);
  EXPECT_EQ(store.table(StoredDailyRewards::kTable).getInt("claims"), 2);
}

}  // namespace
