// The remote configuration: reading a document onto a fresh record, the start-up download
// with its fallback and what a good one switches on, and a hostile or absent server that
// leaves the game exactly as offline.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/Notifications.h"
#include "core/Widgets.h"
#include "online/online.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/ScriptedHttp.h"
#include "scene/mainlv.h"
#include "support/LoopbackServer.h"
#include "support/PhysicsWorld.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

using namespace std::chrono_literals;

// Wraps the text of the records, commas included, in the document's one array. `settings("{}")`
// gives one empty record, `settings("")` an array without records, and two objects parted by a
// comma give two records.
std::string settings(const std::string& records) {
  return R"({"game_settings": [)" + records + "]}";
}

// Not a fresh record, so that a document that fails shows it left the record alone.
mydtatajson sceneValues() {
  // Each value set here differs from a fresh record's; the reminder's hours, for one, are 5
  // against a fresh 1. A read that resets the record or changes part of it therefore shows in a
  // comparison.
  mydtatajson r;
  r.canshowads = true;
  r.open_ads_id = "scene-unit";
  r.notificationcounthoure = 5;
  r.app_version = 3;
  return r;
}

// The texts are a different letter for each member, so a value that lands in the wrong text member
// fails the comparison. The unknown member at the end must be skipped without failing the read.
TEST(ConfigDocument, EveryMemberIsReadByItsExactName) {
  const std::string doc = settings(R"({
    "is_pub_inapp": true, "canshow_inter": true, "canshowads": true, "canshowbanner": true,
    "canshow_rewardvideo": true, "canshow_openads": true, "canshow_openads_instart": true,
    "isadmobads": true, "isironsrc_ads": true, "isbanner_ironsrc": true, "isfromgplay": true,
    "open_ads_id": "a", "banner_ads_id": "b", "interstital_ads_id": "c", "video_ads_id": "d",
    "ironsource_id": "e", "update_message": "f", "dropbox_adsapisharelink": "g",
    "ironsource_idBanner": "h", "ironsource_idInterstitial": "i", "ironsource_idRewarded": "j",
    "adorder_link_v7": "k", "notificationcounthoure": 12, "count_showinterstitial": 3,
    "app_version": 9, "banner_Type": 1, "an_unknown_member": [1, 2]})");
  mydtatajson r;
  std::string error;
  ASSERT_TRUE(readGameSettings(doc, r, error)) << error;

  // Starts from a fresh record and compares whole records, so a change to a member that the
  // document does not name would show as well.
  mydtatajson expected;
  expected.is_pub_inapp = expected.canshow_inter = expected.canshowads = expected.canshowbanner = true;
  expected.canshow_rewardvideo = expected.canshow_openads = expected.canshow_openads_instart = true;
  expected.isadmobads = expected.isironsrc_ads = expected.isbanner_ironsrc = expected.isfromgplay = true;
  expected.open_ads_id = "a";
  expected.banner_ads_id = "b";
  expected.interstital_ads_id = "c";
  expected.video_ads_id = "d";
  expected.ironsource_id = "e";
  expected.update_message = "f";
  expected.dropbox_adsapisharelink = "g";
  expected.ironsource_idBanner = "h";
  expected.ironsource_idInterstitial = "i";
  expected.ironsource_idRewarded = "j";
  expected.adorder_link_v7 = "k";
  expected.notificationcounthoure = 12;
  expected.count_showinterstitial = 3;
  expected.app_version = 9;
  expected.banner_Type = 1;
  EXPECT_EQ(r, expected);
}

// A document that is read lands on a fresh record, whatever `data` held before.
TEST(ConfigDocument, MissingMembersKeepTheFreshValuesAndOnlyTheFirstRecordCounts) {
  struct Case {
    const char* what;
    std::string doc;
    mydtatajson expected;
  };
  mydtatajson adsOnly;
  adsOnly.canshowads = true;
  mydtatajson version9;
  version9.app_version = 9;
  // Names match by exact case, so `CanShowAds` counts as an unknown member and the read still
  // succeeds. Records after the first are not checked for their types: neither the text "x" for a
  // version nor the bare 7 fails the document.
  const Case cases[] = {
      {"an empty record", settings("{}"), mydtatajson{}},
      {"one member", settings(R"({"canshowads": true})"), adsOnly},
      {"names differ in case", settings(R"({"CanShowAds": true, "App_version": 9})"), mydtatajson{}},
      {"two records", settings(R"({"app_version": 9}, {"app_version": 12, "canshowads": true})"), version9},
      {"a second record of wrong types", settings(R"({"app_version": 9}, {"app_version": "x"}, 7)"), version9},
  };
  for (const Case& c : cases) {
    // Starts from filled values, so that a merge would show: with the empty record, a version of 3
    // left over from here would differ from the fresh one.
    mydtatajson r = sceneValues();
    std::string error;
    EXPECT_TRUE(readGameSettings(c.doc, r, error)) << c.what << ": " << error;
    EXPECT_EQ(r, c.expected) << c.what;
    // No document here names the hours. The 5 from `sceneValues` must have given way to the fresh
    // 1, which proves a replaced record rather than a merged one.
    EXPECT_EQ(r.notificationcounthoure, 1) << c.what;
  }
}

// Nothing is converted: 1 is not a bool, "9" is not a number, 9.5 is not whole, and 3000000000 is
// past the 2147483647 that a signed 32-bit number holds. A first record must exist and be an
// object, so an empty array fails where an array with one empty record succeeds.
TEST(ConfigDocument, AMemberOfTheWrongTypeFailsTheWholeDocumentLikeGarbage) {
  const std::string cases[] = {
      // wrong types
      settings(R"({"canshowads": 1})"),
      settings(R"({"canshowads": "true"})"),
      settings(R"({"app_version": "9"})"),
      settings(R"({"app_version": 9.5})"),
      settings(R"({"app_version": 3000000000})"),
      settings(R"({"app_version": -3000000000})"),
      settings(R"({"count_showinterstitial": true})"),
      settings(R"({"open_ads_id": 5})"),
      settings(R"({"update_message": null})"),
      settings(R"({"canshowads": true, "banner_Type": [1]})"),
      // not a configuration document
      "",
      "<html><body>502 Bad Gateway</body></html>",
      R"({"game_settings": [{"canshowads": true})",
      "{}",
      "[]",
      "null",
      R"({"Game_settings": [{}]})",
      settings(""),
      R"({"game_settings": {"canshowads": true}})",
      settings("5"),
      settings("[{}]"),
  };
  for (const std::string& doc : cases) {
    mydtatajson r = sceneValues();
    std::string error;
    EXPECT_FALSE(readGameSettings(doc, r, error)) << doc;
    // The read is all or nothing: even where a good member stands before the bad one, as with
    // `canshowads` ahead of `banner_Type`, the record must come back as it went in.
    EXPECT_EQ(r, sceneValues()) << doc;
    EXPECT_FALSE(error.empty()) << doc;
    // The error must be a single line even when the document is a page of markup, so that it can
    // be put in one log line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << doc;
  }
}

// Every document of the fuzzer's corpus reads or fails without harm.
TEST(ConfigDocument, TheFuzzCorpusReplays) {
  // The first `parent_path` gives the tests' directory and the second the one above it, where the
  // corpus lies. The path comes from where the source stood when it was compiled, so the test
  // needs the source tree at run time.
  const std::filesystem::path corpus =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / "remote_config";
  ASSERT_TRUE(std::filesystem::is_directory(corpus));
  int documents = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function called `doc` instead of reading the file.
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mydtatajson r = sceneValues();
    std::string error;
    // Nothing is known about what a corpus document holds, so a successful read is not checked
    // further. A failed one must still leave the record alone.
    if (!readGameSettings(doc, r, error)) {
      EXPECT_EQ(r, sceneValues()) << entry.path();
    }
    ++documents;
  }
  // An empty directory would otherwise pass without having read anything.
  EXPECT_GT(documents, 0);
}

// The notifications the game sent, by their delay in hours.
struct SentNotifications : vq::Notifications {
  // In order of sending, and never shortened, since `cancel` does nothing. The cast drops a part
  // of an hour: a delay of 90 minutes is kept as 1.
  std::vector<long> hours;
  int send(const vq::NotificationRequest& r) override {
    hours.push_back(std::chrono::duration_cast<std::chrono::hours>(r.delay).count());
    return r.id;
  }
  void cancel(int) override {}
  std::vector<vq::PendingNotification> pending() override { return {}; }
};

// The game's scene with its configuration addresses, an HTTP client, the scripted
// mediation layer and an in-memory store, the log collected.
class ConfigScene {
 public:
  // The services and addresses are set before the scene loads, so that its start-up finds them.
  // The world keeps a pointer to `http`, so the caller must declare the client before this object
  // and let it live longer.
  ConfigScene(vq::Http& http, std::string primary, std::string fallback = "") {
    vq::logsink::setCollecting(true);
    // Throws away lines left from before this scene, so that `log` counts its own only.
    vq::logsink::takeCollected();
    store.setInt("hd", 1);
    world().services().prefs = &store;
    world().services().http = &http;
    world().services().ads = &ads;
    world().services().notifications = &notifications;
    world().addSystem(ads);
    world().context<ConfigAddresses>() = {std::move(primary), std::move(fallback)};
    addScenes(world());
    world().loadSceneNow("mainlv");
  }
  // Collecting is a switch shared by the whole process, so it is turned off again for the tests
  // that follow.
  ~ConfigScene() {
    world().removeSystem(ads);
    vq::logsink::setCollecting(false);
  }

  vq::World& world() { return w.world; }
  GetmyJson& online() { return *world().instance<GetmyJson>(); }
  std::string updateLine() { return online().updateMessage.get() ? online().updateMessage->text : "(none)"; }
  void frames(int count) { w.frames(count); }
  // Frames until the main menu shows, at most 10 s of game time; -1 when it never does.
  int framesToMainMenu() {
    for (int i = 0; i < 600; ++i) {
      const vq::SceneObject* menu = world().instance<UImanager>()->panelmain.get();
      if (menu && menu->activeInHierarchy()) return i;
      frames(1);
    }
    return -1;
  }
  // Taking the lines empties the collector, so they are gathered in `lines_` and each call returns
  // everything since the scene was made. Callers can therefore poll the size and compare it with a
  // total.
  std::vector<std::string> log() {
    for (std::string& line : vq::logsink::takeCollected()) lines_.push_back(std::move(line));
    return lines_;
  }

  vq::MemoryPreferenceStore store;
  vq::ScriptedAds ads;
  SentNotifications notifications;
  // Declared after the store, the advertisements and the notifications, because members are
  // destroyed in reverse order: the world goes first, while what it points to still exists.
  testsupport::PhysicsWorld w;

 private:
  std::vector<std::string> lines_;
};

const std::string kPrimary = "http://config.test/settings.json";
const std::string kFallback = "http://backup.test/settings.json";

// The primary address decides: with an empty one, the fallback is not asked either, although it is
// given.
TEST(ConfigStartup, WithoutAnAddressNothingIsRequestedAndTheRecordStaysFresh) {
  vq::ScriptedHttp http;
  ConfigScene s(http, "", kFallback);
  s.frames(10);
  EXPECT_TRUE(http.requested().empty());
  EXPECT_EQ(s.online().data, mydtatajson{});
  EXPECT_TRUE(s.notifications.hours.empty());
}

TEST(ConfigStartup, AGoodDocumentSchedulesTheReminderAndPreparesAdvertising) {
  vq::ScriptedHttp http;
  http.reply(kPrimary, vq::ScriptedHttp::answer(200, settings(R"({"canshowads": true, "notificationcounthoure": 6,
                                             "open_ads_id": "open-unit", "app_version": 8})")));
  ConfigScene s(http, kPrimary, kFallback);
  s.frames(5);
  EXPECT_EQ(http.requested(), std::vector<std::string>{kPrimary});
  EXPECT_EQ(s.online().data.open_ads_id, "open-unit");
  EXPECT_EQ(s.notifications.hours, std::vector<long>{6});
  // The order matters: the app-open advertisement is loaded with the document's unit before the
  // layer is initialised.
  EXPECT_EQ(s.ads.calls, (std::vector<std::string>{"load appopen open-unit", "initialize"}));
  EXPECT_EQ(s.ads.units.appOpen, "open-unit");
  EXPECT_TRUE(s.log().empty());
}

TEST(ConfigStartup, WithAdvertisingOffNeitherTheAppOpenAdvertisementNorTheLayerIsPrepared) {
  vq::ScriptedHttp http;
  http.reply(kPrimary, vq::ScriptedHttp::answer(200, settings(R"({"canshowads": false, "open_ads_id": "u"})")));
  ConfigScene s(http, kPrimary);
  s.frames(5);
  EXPECT_TRUE(s.ads.calls.empty());
  // The document does not name the hours, so the reminder goes out with the fresh record's 1.
  EXPECT_EQ(s.notifications.hours, std::vector<long>{1}) << "the reminder still goes";
}

// The versions stand on both sides of the limit: 7 and 8 stay silent, 9 and 10 are announced. Each
// document carries a message, so the version alone makes the difference.
TEST(ConfigStartup, AnUpdateIsAnnouncedFromVersion9) {
  for (const int version : {7, 8, 9, 10}) {
    vq::ScriptedHttp http;
    http.reply(kPrimary, vq::ScriptedHttp::answer(
                             200, settings(R"({"update_message": "Version )" + std::to_string(version) + R"( is out",
                                                                "app_version": )" +
                                           std::to_string(version) + "}")));
    ConfigScene s(http, kPrimary);
    // Read before any frame runs, as the scene's label may hold a text of its own, which 7 and 8
    // must leave in place.
    const std::string before = s.updateLine();
    s.frames(5);
    const bool announced = version >= 9;
    EXPECT_EQ(s.online().isUpdateaviable, announced) << version;
    EXPECT_EQ(s.updateLine(), announced ? "Version " + std::to_string(version) + " is out" : before) << version;
  }
}

// The same values from the primary address would announce version 9 and prepare advertising. From
// the fallback they only fill the record.
TEST(ConfigStartup, AGoodFallbackReplacesTheRecordButTheStartUpGoesNoFurther) {
  vq::ScriptedHttp http;
  http.reply(kPrimary, vq::ScriptedHttp::answer(500));
  http.reply(kFallback, vq::ScriptedHttp::answer(200, settings(R"({"canshowads": true, "app_version": 9})")));
  ConfigScene s(http, kPrimary, kFallback);
  s.frames(5);
  EXPECT_EQ(http.requested(), (std::vector<std::string>{kPrimary, kFallback}));
  EXPECT_TRUE(s.online().data.canshowads);
  EXPECT_EQ(s.online().data.app_version, 9);
  EXPECT_TRUE(s.notifications.hours.empty()) << "no reminder until the next start";
  EXPECT_TRUE(s.ads.calls.empty());
  EXPECT_FALSE(s.online().isUpdateaviable);
  EXPECT_TRUE(s.log().empty());
}

TEST(ConfigStartup, FailuresLeaveTheSceneRecordAndLogOneLine) {
  struct Case {
    const char* what;
    vq::HttpText primary;
    std::string fallback;  // empty: no fallback address
    vq::HttpText backup;
    // How many addresses are asked in all: 2 when the primary fails at the network or with an
    // error status and a fallback exists, otherwise 1.
    size_t requests;
  };
  const Case cases[] = {
      {"both unreachable", vq::ScriptedHttp::networkError(), kFallback, vq::ScriptedHttp::networkError(), 2},
      {"no fallback", vq::ScriptedHttp::answer(404), "", {}, 1},
      {"the fallback's garbage", vq::ScriptedHttp::answer(503), kFallback, vq::ScriptedHttp::answer(200, "<html>"), 2},
      // A document that fails to read is not a network error: the fallback is not tried.
      {"a wrong type", vq::ScriptedHttp::answer(200, settings(R"({"app_version": "9"})")), kFallback,
       vq::ScriptedHttp::answer(200, settings("{}")), 1},
  };
  for (const Case& c : cases) {
    vq::ScriptedHttp http;
    http.reply(kPrimary, c.primary);
    if (!c.fallback.empty()) http.reply(kFallback, c.backup);
    ConfigScene s(http, kPrimary, c.fallback);
    // Set after the scene has loaded but before its first frame here, so the failing download
    // meets a record that is not fresh.
    s.online().data = sceneValues();
    s.frames(5);
    EXPECT_EQ(http.requested().size(), c.requests) << c.what;
    EXPECT_EQ(s.online().data, sceneValues()) << c.what;
    const std::vector<std::string> log = s.log();
    // An assertion rather than an expectation, since the next check reads the first line and must
    // not run on an empty log.
    ASSERT_EQ(log.size(), 1u) << c.what;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(log[0].rfind("Error .. ", 0), 0u) << c.what << ": " << log[0];
    EXPECT_TRUE(s.notifications.hours.empty()) << c.what;
    EXPECT_TRUE(s.ads.calls.empty()) << c.what;
  }
}

TEST(ConfigStartup, TheHashIdIsStoredFromItsField) {
  vq::ScriptedHttp http;
  ConfigScene s(http, "");
  vq::Label& field = s.world().create("hashfield").add<vq::Label>();
  field.text = "a1b2";
  s.online().sethashid(&field);
  EXPECT_EQ(s.store.getString("hashidd"), "a1b2");
  EXPECT_FALSE(GetmyJson::Isfromgoogleplay());
}

// Over real sockets, each fault of the server: the main menu comes at its usual frame, the
// store ends as it does offline, and the log has one line more.
TEST(ConfigFaults, AHostileOrAbsentServerPlaysLikeOffline) {
  // Short limits, so that the stalled request ends well within the 3 s allowed below.
  vq::HttpLimits limits;
  limits.connectTimeoutMs = 500;
  limits.totalTimeoutMs = 700;

  vq::CurlHttp offlineHttp(limits);
  ConfigScene offline(offlineHttp, "");
  const int menuFrame = offline.framesToMainMenu();
  // Rules out -1, which would otherwise equal another -1 below and pass although no menu ever
  // came.
  ASSERT_GT(menuFrame, 0);
  const vq::MemoryPreferenceStore::Values offlineStore = offline.store.values();
  const size_t offlineLines = offline.log().size();

  std::string deadUrl;
  {
    // The inner scope closes the server at once, which leaves an address where nothing listens any
    // more.
    testsupport::LoopbackServer gone;
    deadUrl = gone.url("/settings.json");
  }
  testsupport::LoopbackServer server;
  server.serve("/500", "{}", 500);
  server.stall("/stall");
  server.serve("/garbage", "\x89PNG\r\n\x1a\n not a configuration");
  server.serve("/types", settings(R"({"canshowads": "yes"})"));
  // 10 << 20 is 10485760 bytes, or 10 MiB. A chunked answer does not give its length in advance,
  // so the size shows only as the data arrives.
  server.serveChunked("/huge", size_t{10} << 20);

  for (const std::string& url : {deadUrl, server.url("/500"), server.url("/stall"), server.url("/garbage"),
                                 server.url("/types"), server.url("/huge")}) {
    vq::CurlHttp http(limits);
    ConfigScene s(http, url);
    // The request is still open or has failed by now, depending on the address; neither may move
    // the menu by a single frame.
    EXPECT_EQ(s.framesToMainMenu(), menuFrame) << url;
    // Until the request has ended, a little past its time-out at most.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    // The request runs in real time and the frames in game time, so the loop sleeps between frames
    // instead of running through them before the answer can come.
    while (s.log().size() == offlineLines && std::chrono::steady_clock::now() < deadline) {
      s.frames(1);
      std::this_thread::sleep_for(5ms);
    }
    // A few more frames give a second log line or a late effect the chance to show before the
    // exact counts are checked.
    s.frames(5);
    EXPECT_EQ(s.log().size(), offlineLines + 1) << url;
    EXPECT_EQ(s.store.values(), offlineStore) << url;
    EXPECT_EQ(s.online().data, mydtatajson{}) << url;
    EXPECT_TRUE(s.ads.calls.empty()) << url;
  }
}

// And a server that answers well switches the game on over the same path.
TEST(ConfigFaults, AGoodServerIsReadOverRealSockets) {
  testsupport::LoopbackServer server;
  server.serve("/settings.json", settings(R"({"canshowads": true, "app_version": 9, "update_message": "New!"})"));
  vq::CurlHttp http;
  ConfigScene s(http, server.url("/settings.json"));
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  // Waits for the last visible effect of a good document instead of a fixed number of frames, as
  // the time a socket takes varies.
  while (!s.online().isUpdateaviable && std::chrono::steady_clock::now() < deadline) {
    s.frames(1);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_TRUE(s.online().isUpdateaviable);
  EXPECT_EQ(s.updateLine(), "New!");
  EXPECT_EQ(server.hits("/settings.json"), 1);
}

// The whole game from the command line: the document's address given, the reminder it
// asks for is pending after the run, and the request is in the trace.
TEST(ConfigFaults, TheCommandLineGivesTheAddress) {
  testsupport::LoopbackServer server;
  server.serve("/settings.json", settings(R"({"notificationcounthoure": 3})"));
  testsupport::TempDir dir;
  // Both runs use this directory: the second, which only lists notifications, finds there what the
  // first one scheduled.
  const std::string data = (dir / "data").string();
  const auto run =
      testsupport::runVelquor("--headless --seed 2 --frames 3000 --clock 2026-12-23T09:00:00Z --data-dir " + data +
                              " --trace " + (dir / "t.jsonl").string() + " --config-url " +
                              server.url("/settings.json") + " --config-fallback " + server.url("/none"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Looks for the exact text of the trace entry, so the order of its members counts as well as
  // their values.
  EXPECT_NE(testsupport::readFile(dir / "t.jsonl")
                .find(R"({"ev":"http","url":")" + server.url("/settings.json") + R"(","ok":true,"status":200})"),
            std::string::npos);
  EXPECT_EQ(server.hits("/none"), 0);
  const auto pending = testsupport::runVelquor("--notifications --data-dir " + data);
  // The 3 hours of the document are 3 * 3600 = 10800 seconds.
  EXPECT_NE(pending.output.find(R"("delay_s":10800)"), std::string::npos) << pending.output;
}

}  // namespace
