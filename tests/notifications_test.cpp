// The reminders: the desktop's pending notifications kept in the store's file, replaced,
// cancelled and shown when due; the reminder of each start with its turning text, the
// previous start's cancelled at creation; the daily-reward notice, number 1; the desktop's
// service missing; and `velquor --notifications`.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Button.h"
#include "core/Log.h"
#include "core/Notifications.h"
#include "core/Trace.h"
#include "core/World.h"
#include "online/GetmyJson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredDailyRewards.h"
#include "platform/notify/LibnotifyDisplay.h"
#include "platform/notify/NotificationJson.h"
#include "platform/notify/StoredNotifications.h"
#include "progress/DailyRewardList.h"
#include "scene/mainlv.h"
#include "support/LoopbackServer.h"
#include "support/PhysicsWorld.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

using namespace std::chrono_literals;
using vq::StoredNotifications;
using Json = vq::NotificationJson;

// 09:00 UTC on 23 December 2026. The due times written out below rest on it: 36 h later is
// 2026-12-24T21:00:00Z.
const vq::UtcSeconds kStart = std::chrono::sys_days(std::chrono::December / 23 / 2026) + 9h;

// Keeps the ids in the order they were shown, so a request shown twice would appear twice in the
// list.
struct RecordingDisplay : vq::NotificationDisplay {
  void show(const vq::NotificationRequest& request) override { shown.push_back(request.id); }
  std::vector<int> shown;
};

// Fills in the id, delay and title; the other fields keep their defaults. Tests that care about
// those build their own request.
vq::NotificationRequest request(int id, std::chrono::seconds delay, std::string title = "t") {
  vq::NotificationRequest r;
  r.id = id;
  r.delay = delay;
  r.title = std::move(title);
  return r;
}

// Keeps the order of `pending`, so comparing its result with a list checks the order by due time
// as well as the ids.
std::vector<int> ids(const std::vector<vq::PendingNotification>& pending) {
  std::vector<int> out;
  for (const auto& p : pending) out.push_back(p.request.id);
  return out;
}

// Log lines written while it lives.
struct LogCapture {
  // Collecting is switched for the whole process, not per object, so two captures must not
  // overlap. The tests rely on take() handing over the lines so far and starting afresh: a second
  // take() that comes back empty means nothing was logged in between.
  LogCapture() { vq::logsink::setCollecting(true); }
  ~LogCapture() { vq::logsink::setCollecting(false); }
  std::vector<std::string> take() { return vq::logsink::takeCollected(); }
};

TEST(StoredNotifications, PendingInDueOrderReplacedByIdCancelledAndShownOnceWhenDue) {
  vq::MemoryPreferenceStore prefs;
  vq::SettableClock clock{kStart};
  RecordingDisplay display;
  StoredNotifications notifications(prefs.table(StoredNotifications::kTable), clock, &display);

  // Number 7 is sent first but due last, so the order expected below, 1 then 7, can come from the
  // due times and not from the order of sending.
  EXPECT_EQ(notifications.send(request(7, 2h)), 7);
  notifications.send(request(1, 24h, "first"));
  // The same id again: the request due at 09:00 the next day gives way to one due at 10:00 today.
  notifications.send(request(1, 1h, "again"));
  // Cancelling an id that was never sent must leave the others as they are.
  notifications.cancel(99);
  auto pending = notifications.pending();
  ASSERT_EQ(ids(pending), (std::vector<int>{1, 7})) << "the second 1 replaced the first";
  EXPECT_EQ(pending[0].request.title, "again");
  EXPECT_EQ(pending[0].due, kStart + 1h);
  EXPECT_EQ(pending[1].due, kStart + 2h);

  // One second short of the due time shows nothing; the second added next makes the clock equal to
  // it, and equal already counts as due.
  clock.move(1h - 1s);
  notifications.deliverDue();
  EXPECT_TRUE(display.shown.empty());
  clock.move(1s);
  notifications.deliverDue();
  // The second delivery at the same time proves that showing a request also takes it out of the
  // store; otherwise the list would read 1, 1.
  notifications.deliverDue();
  EXPECT_EQ(display.shown, std::vector<int>{1});
  EXPECT_EQ(ids(notifications.pending()), std::vector<int>{7}) << "a shown request is no longer pending";

  notifications.cancel(7);
  // The clock now stands at 15:00, well past the 11:00 at which number 7 was due, so its absence
  // comes from the cancel.
  clock.move(5h);
  notifications.deliverDue();
  EXPECT_EQ(display.shown, std::vector<int>{1});
  EXPECT_TRUE(notifications.pending().empty());
}

TEST(StoredNotifications, DelaysOutOfReasonAreKeptWithinIt) {
  struct Case {
    const char* what;
    std::chrono::seconds delay;
    std::chrono::seconds kept;
  };
  // A chrono year is 31,556,952 s, so the century kept is 3,155,695,200 s, more than a signed
  // 32-bit count of seconds can hold. The store has to carry it in a wider type.
  const Case cases[] = {
      {"below zero: due at once", -5h, 0s},
      {"a million years: a century", std::chrono::years(1'000'000), std::chrono::years(100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vq::MemoryPreferenceStore prefs;
    vq::SettableClock clock{kStart};
    // This object is gone at the end of the statement, so what the next one reads can come from
    // the table alone.
    StoredNotifications(prefs.table(StoredNotifications::kTable), clock).send(request(3, c.delay));
    // Read back by another start, as the game would.
    StoredNotifications later(prefs.table(StoredNotifications::kTable), clock);
    const auto pending = later.pending();
    ASSERT_EQ(ids(pending), std::vector<int>{3});
    EXPECT_EQ(pending[0].due, kStart + c.kept);
    // The delay itself is brought within bounds, not just the due time worked out from it, so both
    // stay consistent: -5 h is read back as 0 s.
    EXPECT_EQ(pending[0].request.delay, c.kept);
  }
}

TEST(StoredNotifications, AnUnreadableStoreIsSaidOnceAndReplacedByTheNextRequest) {
  vq::MemoryPreferenceStore prefs;
  vq::SettableClock clock{kStart};
  vq::MemoryPreferenceStore& table = prefs.table(StoredNotifications::kTable);
  // Broken in two ways: the id is a string and the list has no closing bracket, so it cannot be
  // parsed as JSON.
  table.setString("pending", R"([{"id":"one"}, 5)");
  // Created before the notifications, so the line is caught whether the store is first read by the
  // constructor or by pending().
  LogCapture log;
  StoredNotifications notifications(table, clock);
  EXPECT_TRUE(notifications.pending().empty());
  EXPECT_EQ(log.take().size(), 1u);
  // Sending writes a readable list over the broken one, so the pending() after it has nothing to
  // complain about.
  notifications.send(request(2, 1h));
  EXPECT_EQ(ids(notifications.pending()), std::vector<int>{2});
  EXPECT_TRUE(log.take().empty());
}

TEST(StoredNotifications, EveryFieldOfARequestSurvivesTheStore) {
  vq::NotificationRequest r;
  // One below the largest 32-bit int, which a store that narrowed or rounded ids would change.
  r.id = 2147483646;
  r.delay = 36h;
  r.title = "Tavrina need your help!";
  // A quote and a line break must be escaped in JSON; written raw, either would break the stored
  // text.
  r.message = "quotes \" and\nlines";
  r.ticker = "Ticker";
  r.sound = true;
  r.light = true;
  r.smallIcon = 6;
  r.smallIconColour = {252, 212, 17, 255};
  r.largeIcon = "app_icon";
  vq::MemoryPreferenceStore prefs;
  vq::SettableClock clock{kStart};
  StoredNotifications(prefs.table(StoredNotifications::kTable), clock).send(r);
  const auto pending = StoredNotifications(prefs.table(StoredNotifications::kTable), clock).pending();
  ASSERT_EQ(pending.size(), 1u);
  // Both sides go through toJson, so one comparison covers the fields it writes, and a mismatch
  // prints both texts.
  EXPECT_EQ(vq::toJson(pending[0]), vq::toJson({r, kStart + 36h}));
  EXPECT_EQ(vq::toJson(pending[0])["due"], "2026-12-24T21:00:00Z");
}

// The desktop's service cannot be reached: the requests are dropped, the game plays on,
// and the log says so once.
TEST(LibnotifyDisplay, WithoutTheDesktopsServiceOneLogLine) {
  struct Case {
    const char* what;
    // Empty means the variable is removed from the environment, which is not the same as an
    // address nobody answers at.
    std::optional<const char*> address;
  };
  for (const Case& c : {Case{"no session bus", std::nullopt},
                        Case{"a bus nobody answers at", "unix:path=/nonexistent/velquor-test-bus"}}) {
    SCOPED_TRACE(c.what);
    if (c.address) {
      setenv("DBUS_SESSION_BUS_ADDRESS", *c.address, 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      // Without an address a D-Bus client can still find the session bus by its socket in the
      // runtime directory, so that path is pointed at nothing too.
      setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    }
    LogCapture log;
    {
      // The inner block ends the display before the last check, so a line logged by its destructor
      // would also count as a second one.
      vq::LibnotifyDisplay display("Velquor");
      display.show(request(1, 0s));
      display.show(request(2, 0s));
      std::vector<std::string> lines;
      // The failure may become known some time after show(), so the loop polls every 10 ms, for
      // about 5 s at most, and stops at the first line. take() empties the collection, which is
      // why the lines are kept for the checks below.
      for (int i = 0; i < 500 && lines.empty(); ++i) {
        display.poll();
        lines = log.take();
        if (lines.empty()) std::this_thread::sleep_for(10ms);
      }
      // Two requests were dropped by now, yet one line is expected: it is said per display, not
      // per request.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("Notifications"), std::string::npos) << lines[0];
      // Gives a late failure of the second request time to be logged before the third is sent; the
      // check after the block then covers both.
      std::this_thread::sleep_for(50ms);
      display.show(request(3, 0s));
      std::this_thread::sleep_for(50ms);
      display.poll();
    }
    EXPECT_TRUE(log.take().empty()) << "said once";
  }
}

// What outlives a start of the game: the store with its tables and the clock.
struct Device {
  // The store and the clock come first because the rewards and the notifications are built from
  // them, and members are initialised in the order of their declaration.
  vq::MemoryPreferenceStore prefs;
  vq::SettableClock clock{kStart};
  vq::StoredDailyRewards rewards{prefs, prefs.table(vq::StoredDailyRewards::kTable), clock, dailyRewardList()};
  StoredNotifications notifications{prefs.table(StoredNotifications::kTable), clock};
};

// One start of the game's scene on a device, its trace in `trace`.
struct Start {
  // The services are set before the scene loads, because the start-up already uses them: the
  // previous reminder's cancel is sent and traced without a call from the test.
  Start(Device& device, uint64_t seed) : w(seed) {
    vq::Services& s = w.world.services();
    s.prefs = &device.prefs;
    s.clock = &device.clock;
    s.dailyRewards = &device.rewards;
    s.notifications = &device.notifications;
    s.trace = &tracer;
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
    w.frames(1);
  }
  GetmyJson& online() { return *w.world.instance<GetmyJson>(); }
  // Closes the current frame first, so that events sent since the last frame reach the trace, then
  // reads the whole trace again, one JSON object per line. The outer "ev" is a frame's list of
  // events, the inner one the kind of a single event. The result reaches back to the start or to
  // the last time a test emptied `trace`.
  std::vector<Json> notifyEvents() {
    tracer.endFrame(w.world);
    std::vector<Json> events;
    std::istringstream lines(trace.str());
    for (std::string text; std::getline(lines, text);) {
      const Json line = Json::parse(text);
      for (const auto& e : line["ev"])
        if (e["ev"] == "notify") events.push_back(e);
    }
    return events;
  }

  // The order matters: the tracer writes to the stream and the world's services point to the
  // tracer. Members are destroyed in reverse, so the world goes first and both outlive it.
  std::ostringstream trace;
  vq::Trace tracer{trace};
  testsupport::PhysicsWorld w;
};

TEST(Reminder, FourStartsTurnTheTextOverAndLeaveOnlyTheLatestPending) {
  // There are three texts, and the fourth start is back at the first. The saved notificationnum
  // goes 1, 2, 0, 1 over the four starts.
  const char* const kTitles[] = {"Velquor", "Tavrina need your help!", "Velquor", "Velquor"};
  const char* const kMessages[] = {
      "The Tavrina are bored, come back today for a run with her!",
      "Your Tavrina need you! go for a run with her today!",
      "Why not hop back over and go running with your Tavrina today?",
      "The Tavrina are bored, come back today for a run with her!",
  };
  Device device;
  // The first start finds no saved id, and its cancel is expected with id 0.
  int previous = 0;
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("start " + std::to_string(n + 1));
    Start start(device, 10 + n);
    start.online().ScheduleCustom(24);  // the start-up's step after a good download

    const GetmyJson& online = start.online();
    EXPECT_EQ(online.Titlenotifi, kTitles[n]);
    EXPECT_EQ(online.Messagenotifi, kMessages[n]);
    EXPECT_EQ(device.prefs.getInt("notificationnum"), (n + 1) % 3);
    EXPECT_EQ(device.prefs.getInt("notificationmid"), online.m_id);
    const auto pending = device.notifications.pending();
    ASSERT_EQ(pending.size(), 1u) << "the previous start's reminder was cancelled";
    const vq::NotificationRequest& r = pending[0].request;
    EXPECT_EQ(r.id, online.m_id);
    // The clock stands still over the four starts, so no earlier reminder can have become due; if
    // one is missing, it was cancelled or replaced.
    EXPECT_EQ(pending[0].due, kStart + 24h);
    EXPECT_EQ(r.title, kTitles[n]);
    EXPECT_EQ(r.message, kMessages[n]);
    EXPECT_EQ(r.ticker, "Ticker");
    EXPECT_TRUE(r.sound && r.vibrate && r.light);
    EXPECT_EQ(r.smallIcon, 6);
    EXPECT_EQ(vq::toJson(pending[0])["small_icon_colour"], Json::parse("[252,212,17,255]"));
    EXPECT_EQ(r.largeIcon, "app_icon");
    // The events tell a cancel from a replacement: if two starts happened to use the same id, the
    // pending list alone would look the same. The cancel must name the previous start's id and
    // come before the send, whose delay is 24 * 3600 = 86400 s.
    EXPECT_EQ(start.notifyEvents(), (std::vector<Json>{{{"ev", "notify"}, {"action", "cancel"}, {"id", previous}},
                                                       {{"ev", "notify"},
                                                        {"action", "send"},
                                                        {"id", online.m_id},
                                                        {"delay_s", 24 * 3600},
                                                        {"title", kTitles[n]}}}));
    previous = online.m_id;
  }
}

// One start of the game's scene on the saved game in `file`, its reminders in that file.
struct StartOnFile {
  // The two tables are named when the file is opened. The store is initialised before the
  // notifications that use its table, and the scene is loaded last, when both services are in
  // place.
  StartOnFile(const std::filesystem::path& file, vq::Clock& clock)
      : prefs(file, {vq::StoredDailyRewards::kTable, StoredNotifications::kTable}),
        notifications(prefs.table(StoredNotifications::kTable), clock) {
    w.world.services().prefs = &prefs;
    w.world.services().notifications = &notifications;
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
  }
  GetmyJson& online() { return *w.world.instance<GetmyJson>(); }

  vq::SqlitePreferenceStore prefs;
  StoredNotifications notifications;
  testsupport::PhysicsWorld w;
};

TEST(Reminder, AStartThatSchedulesNothingStillCancelsThePreviousOneInTheFileButNotTheDailyNotice) {
  testsupport::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  vq::SettableClock clock{kStart};
  int reminder = 0;
  {
    StartOnFile first(file, clock);
    // One hour for the reminder and a day for the notice; neither comes due, as the clock is not
    // moved.
    first.online().ScheduleCustom(1);
    first.online().sentrewaeddailynotify();
    reminder = first.online().m_id;
    ASSERT_EQ(first.notifications.pending().size(), 2u);
  }
  // The next start's download fails: it only cancels.
  StartOnFile next(file, clock);
  next.w.frames(3);
  EXPECT_EQ(ids(next.notifications.pending()), std::vector<int>{GetmyJson::kDailyNotice});
  // Were the two ids equal, sending one would replace the other and cancelling the reminder would
  // take the notice with it.
  EXPECT_NE(reminder, GetmyJson::kDailyNotice);
}

TEST(DailyNotice, EachClaimReplacesTheNoticeNumberOneADayAhead) {
  Device device;
  Start start(device, 3);
  // Called for its side effect: it closes the frame, so the start's own cancel is written to the
  // trace and then thrown away with it. Otherwise that cancel would head the list compared at the
  // end.
  start.notifyEvents();
  start.trace.str("");
  for (int day = 0; day < 2; ++day) {
    SCOPED_TRACE("claim " + std::to_string(day + 1));
    start.w.world.instance<UImanager>()->openDailyRewards();
    start.w.world.find("btnclaim")->get<vq::Button>()->click();
    const auto pending = device.notifications.pending();
    ASSERT_EQ(ids(pending), std::vector<int>{GetmyJson::kDailyNotice});
    // Counted from the claim, not from the previous notice: the second claim comes 25 h after the
    // first, so its notice is due at kStart + 49 h.
    EXPECT_EQ(pending[0].due, device.clock.now() + 24h);
    EXPECT_EQ(pending[0].request.title, "Velquor");
    EXPECT_EQ(pending[0].request.message, "Your Free Reward is ready to open!");
    EXPECT_EQ(vq::toJson(pending[0])["small_icon_colour"], Json::parse("[248,159,2,255]"));
    start.w.world.find("btncloseday")->get<vq::Button>()->click();
    // More than a day, so that the next reward can be claimed in the second round.
    device.clock.move(25h);
  }
  // Each claim cancels number 1 before sending it, the first claim too, when there is no notice to
  // cancel.
  const Json cancel = {{"ev", "notify"}, {"action", "cancel"}, {"id", 1}};
  const Json send = {{"ev", "notify"}, {"action", "send"}, {"id", 1}, {"delay_s", 86400}, {"title", "Velquor"}};
  EXPECT_EQ(start.notifyEvents(), (std::vector<Json>{cancel, send, cancel, send}));
}

TEST(NotificationsOption, PrintsThePendingOnesAsJsonLinesAndCreatesNothing) {
  testsupport::TempDir dir;
  const auto data = dir / "data";
  auto r = testsupport::runVelquor("--notifications --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(std::filesystem::exists(data)) << "no saved game, nothing made";

  // A headless game claims a daily reward; the notice is what is left pending.
  std::filesystem::create_directories(data);
  {
    // The block closes the script, so its lines are on disk before the game reads them.
    std::ofstream script(dir / "s.jsonl");
    script << R"({"t":9,"press":"btn4"})"
              "\n"
           << R"({"t":9.1,"press":"btnclaim"})"
              "\n"
           << R"({"t":9.5,"quit":true})"
              "\n";
  }
  // The claim comes 9.1 s into the game, yet the notice is due at exactly 09:00:00 the next day:
  // the clock given here does not advance with the frames.
  r = testsupport::runVelquor("--headless --seed 2 --clock 2026-12-23T09:00:00Z --data-dir " + data.string() +
                              " --script " + (dir / "s.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  r = testsupport::runVelquor("--notifications --data-dir " + data.string());
  EXPECT_EQ(r.status, 0);
  // The line is compared as text, so the order of the keys and the spacing are part of what the
  // option promises.
  EXPECT_EQ(r.output, R"({"id":1,"due":"2026-12-24T09:00:00Z","delay_s":86400,"title":"Velquor",)"
                      R"("message":"Your Free Reward is ready to open!","ticker":"Ticker","sound":true,"vibrate":true,)"
                      R"("light":true,"small_icon":6,"small_icon_colour":[248,159,2,255],"large_icon":"app_icon"})"
                      "\n");
}

// The game itself, twice on one data directory: a start whose configuration comes from a
// loopback server leaves its reminder pending; the next start, offline, cancels it.
// Headless frames do not wait for the network: the first start runs long enough (some
// 0.2 s) for the loopback answer to arrive well within it.
TEST(NotificationsOption, ListsTheReminderOfAStartThatGotItsConfigurationUntilTheNextStart) {
  testsupport::LoopbackServer server;
  server.serve("/config.json", R"({"game_settings":[{"notificationcounthoure":24}]})");
  testsupport::TempDir dir;
  const std::string data = " --data-dir " + (dir / "data").string();
  const std::string game = "--headless --frames 3000 --clock 2026-12-23T09:00:00Z" + data;

  auto r = testsupport::runVelquor(game + " --config-url " + server.url("/config.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = testsupport::runVelquor("--notifications" + data);
  ASSERT_EQ(r.status, 0) << r.output;
  // Parsing the whole output as one value also proves there is a single line: a second object
  // after it would make parse() throw.
  const Json reminder = Json::parse(r.output);
  EXPECT_EQ(reminder["due"], "2026-12-24T09:00:00Z");
  EXPECT_EQ(reminder["title"], "Velquor");
  EXPECT_EQ(reminder["message"], "The Tavrina are bored, come back today for a run with her!");
  // The game has ended, so its saved file can be opened here to compare the printed id with the
  // one the next start will cancel.
  EXPECT_EQ(reminder["id"], vq::SqlitePreferenceStore(dir / "data" / "prefs.sqlite").getInt("notificationmid"));

  // The same clock as before, so the reminder is still a day from due and cannot have left the
  // list by being shown.
  r = testsupport::runVelquor(game);
  ASSERT_EQ(r.status, 0) << r.output;
  r = testsupport::runVelquor("--notifications" + data);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "") << "the offline start cancelled it and sent none";
}

}  // namespace
