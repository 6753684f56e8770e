// The advertisement policy in the game's scene, over a scripted mediation layer: the
// interstitial's rhythm, the top banner's network and the display it moves, what a watched
// video pays and to whom, the message panel, and the app-open advertisement's age and
// its silence after the other advertisements.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Button.h"
#include "core/Clock.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "online/AppOpenAdManager.h"
#include "online/ConfigAddresses.h"
#include "online/GetmyJson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/net/ScriptedHttp.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/mainlv.h"
#include "support/LoopbackServer.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

using namespace std::chrono_literals;

// The game's scene with an in-memory store, a clock that stands still and the scripted
// layer, its record allowing every kind of advertisement through AdMob.
class AdScene {
 public:
  AdScene() {
    store.setInt("hd", 1);
    world().services().prefs = &store;
    world().services().ads = &ads;
    world().services().clock = &clock;
    world().addSystem(ads);
    addScenes(world());
    world().loadSceneNow("mainlv");
    mydtatajson& data = online().data;
    data.canshowads = data.canshow_inter = data.canshowbanner = data.canshow_rewardvideo = true;
    data.canshow_openads = data.isadmobads = true;
    data.count_showinterstitial = 1;
    data.banner_Type = 1;
    data.open_ads_id = "open-unit";
    frames(1);
  }
  ~AdScene() { world().removeSystem(ads); }

  vq::World& world() { return w.world; }
  GetmyJson& online() { return *world().instance<GetmyJson>(); }
  UImanager& menus() { return *world().instance<UImanager>(); }
  managerdata& data() { return *world().instance<managerdata>(); }
  RunState& run() { return world().context<RunState>(); }
  void frames(int count) { w.frames(count); }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  static bool shown(const vq::ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }
  static std::string text(const vq::Ref<vq::Label>& ref) { return ref.get() ? ref->text : "(none)"; }

  // The calls the layer heard since the last look.
  std::vector<std::string> newCalls() {
    std::vector<std::string> calls(ads.calls.begin() + static_cast<long>(seen_), ads.calls.end());
    seen_ = ads.calls.size();
    return calls;
  }
  int count(std::string_view call) { return static_cast<int>(std::ranges::count(newCalls(), call)); }
  // The player ends the advertisement on screen, and the game hears of it.
  void finish(bool complete) {
    ASSERT_TRUE(ads.finish(complete)) << "an advertisement is on screen";
    frames(2);
  }
  void press(const char* name) {
    vq::SceneObject* o = world().find(name);
    vq::Button* button = o ? o->get<vq::Button>() : nullptr;
    ASSERT_TRUE(button && button->isActiveAndEnabled()) << name << " does not show";
    button->click();
    frames(1);
  }
  void backFromBackground() {
    world().notifyAppPause(true);
    world().notifyAppPause(false);
    frames(2);
  }

  // From the main menu into a run, and to its death with the revive offer open.
  void playAndDie() {
    for (int i = 0; i < 600 && !shown(menus().panelmain); ++i) frames(1);
    ASSERT_TRUE(shown(menus().panelmain));
    menus().btnplay->get<vq::Button>()->click();
    ASSERT_TRUE(testsupport::untilStarted(world()));
    dieAgain();
  }
  void dieAgain() {
    world().instance<Playermuving>()->enterthedie();
    for (int i = 0; i < 60 && !shown(menus().panelseleckey); ++i) frames(1);
    ASSERT_TRUE(shown(menus().panelseleckey)) << "the revive offer opens";
  }

  vq::ScriptedAds ads;
  vq::SettableClock clock{vq::UtcSeconds(std::chrono::days(20000))};
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;

 private:
  size_t seen_ = 0;
};

TEST(Interstitial, ShowsOnEveryNthOccasionAndTheCountGoesOnWhileSwitchedOff) {
  AdScene s;
  s.online().data.count_showinterstitial = 3;
  for (int occasion = 1; occasion <= 9; ++occasion) {
    SCOPED_TRACE(occasion);
    s.online().showinter();
    const bool shows = occasion % 3 == 0;
    EXPECT_EQ(s.count("interstitial"), shows ? 1 : 0);
    if (shows) s.finish(false);
  }
  // Off for occasions 10 and 11; the 12th, back on, still falls on the rhythm.
  s.online().data.canshow_inter = false;
  s.online().showinter();
  s.online().showinter();
  s.online().data.canshow_inter = true;
  s.online().showinter();
  EXPECT_EQ(s.count("interstitial"), 1);
  EXPECT_EQ(s.online().adsmanager.countads, 12);
  s.finish(false);
  // One that had no fill on its occasion is not made up on the next.
  s.ads.interstitialFill = false;
  s.online().showinter(), s.online().showinter(), s.online().showinter();
  s.ads.interstitialFill = true;
  s.online().showinter();
  EXPECT_EQ(s.count("interstitial"), 0);
}

TEST(Interstitial, AFrequencyOfZeroOrBelowShowsNoneAndAdvertisingOffShowsNone) {
  for (const int every : {0, -1}) {
    SCOPED_TRACE(every);
    AdScene s;
    s.online().data.count_showinterstitial = every;
    for (int occasion = 0; occasion < 6; ++occasion) s.online().showinter();
    EXPECT_EQ(s.count("interstitial"), 0);
    EXPECT_EQ(s.online().adsmanager.countads, 6);
  }
  AdScene s;
  s.online().data.canshowads = false;
  s.online().showinter();
  EXPECT_EQ(s.count("interstitial"), 0);
}

// The lost run's end asks for the interstitial; the game waits under it.
TEST(Interstitial, TheRunOutRevivesOfferShowsItAndTheResultsComeAfter) {
  AdScene s;
  s.ads.rewardedFill = false;
  s.playAndDie();
  s.frames(UImanager::kOfferSteps + 10);
  EXPECT_EQ(s.count("interstitial"), 1);
  EXPECT_TRUE(s.online().donshowOpenads);
  s.finish(false);
  EXPECT_FALSE(s.online().donshowOpenads) << "its close is the return from it";
  s.seconds(3);
  // The first run of a start always beats the best score, which every start resets.
  EXPECT_TRUE(AdScene::shown(s.menus().opennewHideSocore));
}

TEST(Banner, TheRecordChoosesTheNetworkAndTheDisplayMakesRoom) {
  struct Case {
    const char* name;
    bool canshowbanner, ironSource, fromStore;
    int bannerType;
    const char* call;  // "" for no banner
    bool moves;
  };
  const Case kCases[] = {
      {"any network", true, false, false, 1, "banner any adaptive", true},
      {"standard size", true, false, false, 0, "banner any standard", true},
      {"ironSource", true, true, false, 1, "banner ironsource adaptive", true},
      {"ironSource for a store install", true, true, true, 1, "banner ironsource adaptive", true},
      // The desktop has no store installer: AdMob is out, and no banner shows.
      {"AdMob for a store install", true, false, true, 1, "", true},
      {"banners off, ironSource on", false, true, false, 1, "banner ironsource adaptive", false},
      {"banners off", false, false, false, 1, "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AdScene s;
    mydtatajson& data = s.online().data;
    data.canshowbanner = c.canshowbanner;
    data.isbanner_ironsrc = data.isironsrc_ads = c.ironSource;
    data.isfromgplay = c.fromStore;
    data.banner_Type = c.bannerType;
    const vq::Vec3 before = s.menus().panelcoin->localPosition();
    s.online().showbanner();
    const std::vector<std::string> calls = s.newCalls();
    EXPECT_EQ(calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    const float moved = before.y - s.menus().panelcoin->localPosition().y;
    EXPECT_EQ(moved > 0, c.moves) << "down, below the banner";
  }
}

TEST(Banner, NoFillShowsNothingAndTheEndOfTheRunHidesIt) {
  AdScene s;
  s.ads.bannerFill = false;
  s.online().showbanner();
  EXPECT_TRUE(s.newCalls().empty());
  s.ads.bannerFill = true;
  s.online().showbanner();
  s.online().Hidebanner();
  EXPECT_EQ(s.newCalls(), (std::vector<std::string>{"banner any adaptive", "hide banner"}));
  EXPECT_FALSE(s.ads.bannerShowing());
}

// The earn page's two videos, pressed as a finger would, watched to the end or not.
TEST(RewardedVideo, AWatchedVideoPaysExactlyItsRewardAndOneClosedEarlyNothing) {
  struct Case {
    const char* button;
    const char* message;
    int coins, keys;  // added
  };
  for (const Case& c : {Case{"btnvideocoin", "Get 300 Coins", 300, 0}, Case{"btnvideokey", "Get 3 keys", 0, 3}}) {
    SCOPED_TRACE(c.button);
    AdScene s;
    s.data().savecoin(1234);
    s.data().savekey(7);
    s.menus().onpenshopEarm();
    s.frames(1);
    s.press(c.button);
    ASSERT_EQ(s.count("rewarded"), 1);
    s.finish(false);
    EXPECT_EQ(s.data().Getcoin(), 1234);
    EXPECT_EQ(s.data().getkey(), 7);
    EXPECT_FALSE(AdScene::shown(s.online().messagePanel));

    s.press(c.button);
    s.finish(true);
    EXPECT_EQ(s.data().Getcoin(), 1234 + c.coins);
    EXPECT_EQ(s.data().getkey(), 7 + c.keys);
    EXPECT_TRUE(AdScene::shown(s.online().messagePanel));
    EXPECT_EQ(AdScene::text(s.online().Information), c.message);
    EXPECT_EQ(AdScene::text(s.menus().txtcoininshop), std::to_string(1234 + c.coins));
    EXPECT_EQ(AdScene::text(s.menus().txtkeyinshop), std::to_string(7 + c.keys));
    s.seconds(GetmyJson::kMessageSeconds);
    EXPECT_FALSE(AdScene::shown(s.online().messagePanel));
    s.seconds(6);
    EXPECT_EQ(s.data().Getcoin(), 1234 + c.coins) << "paid once";
  }
}

TEST(RewardedVideo, WithoutAVideoTheMessagePanelSaysTryAgainLaterOnceAtATime) {
  AdScene s;
  s.ads.rewardedFill = false;
  s.online().showRewardvideo(1);
  EXPECT_EQ(s.count("rewarded"), 0);
  EXPECT_EQ(AdScene::text(s.online().Information), "Try again later!");
  s.seconds(1);
  // A second message while one shows is dropped, and does not keep the panel longer.
  s.online().startRoutine(s.online().StartAnimationdelay(2));
  EXPECT_EQ(AdScene::text(s.online().Information), "Try again later!");
  s.seconds(GetmyJson::kMessageSeconds - 1);
  EXPECT_FALSE(AdScene::shown(s.online().messagePanel));
  EXPECT_EQ(s.data().Getcoin(), 0);
}

TEST(RewardedVideo, TheFreeCharacterIsOwnedAndSelectedAndALaterCoinsVideoPaysCoins) {
  AdScene s;
  ASSERT_EQ(s.data().Getnowcharacter(), "nvgirl");
  s.online().showRewardvideo(3);
  s.finish(true);
  EXPECT_EQ(s.data().Getnowcharacter(), "nvgau");
  EXPECT_EQ(s.data().GetCharacternvGau(), 1);
  // The showroom's buy button.
  EXPECT_EQ(AdScene::text(s.online().adsmanager.cost), "SELECTED");
  EXPECT_FALSE(AdScene::shown(s.online().adsmanager.imgshowads));

  s.online().showRewardvideo(1);
  s.finish(true);
  EXPECT_EQ(s.data().Getcoin(), 300);
  EXPECT_EQ(s.data().Getnowcharacter(), "nvgau");
}

// The revive offer's video button shows when a video can be had, and a watched video
// revives for nothing.
TEST(RewardedVideo, TheReviveOffersVideoRevivesTheRun) {
  AdScene s;
  s.playAndDie();
  ASSERT_TRUE(AdScene::shown(s.world().instance<Playermuving>()->savemevid));
  s.press("savemevid");
  s.finish(true);
  s.frames(2);
  EXPECT_FALSE(AdScene::shown(s.menus().panelseleckey));
  EXPECT_EQ(s.data().getkey(), 0);
}

// Each request sets its own purpose: a revive video closed early leaves nothing behind for
// a coins video to grant instead of its coins (a revive after the run has ended).
TEST(RewardedVideo, ANewRequestSetsItsOwnPurposeAndClearsTheOthers) {
  AdScene s;
  s.playAndDie();
  s.press("savemevid");
  s.finish(false);
  s.frames(UImanager::kOfferSteps + 10);
  s.finish(false);  // the interstitial after the offer ran out
  const int committed = s.data().Getcoin();
  s.online().showRewardvideo(1);
  s.finish(true);
  EXPECT_EQ(s.data().Getcoin(), committed + 300);
  EXPECT_FALSE(s.menus().selectvideo) << "no revive outside the offer";

  // Nor does a free-character video closed early.
  s.online().showRewardvideo(3);
  s.finish(false);
  s.online().showRewardvideo(2);
  s.finish(true);
  EXPECT_EQ(s.data().getkey(), 3);
  EXPECT_EQ(s.data().GetCharacternvGau(), 0);
  EXPECT_EQ(s.data().Getnowcharacter(), "nvgirl");
}

TEST(AppOpen, AnAdvertisementFourHoursOldIsNotShown) {
  struct Case {
    std::chrono::seconds age;
    bool shows;
  };
  for (const Case& c : {Case{4h - 1s, true}, Case{4h, false}, Case{30h, false}}) {
    SCOPED_TRACE(c.age.count());
    AdScene s;
    s.online().loadopenad();
    s.frames(1);
    EXPECT_EQ(s.newCalls(), std::vector<std::string>{"load appopen open-unit"});
    s.clock.move(c.age);
    s.backFromBackground();
    EXPECT_EQ(s.count("appopen 1"), c.shows ? 1 : 0);
    EXPECT_EQ(s.ads.fullScreenShowing(), c.shows);
  }
}

TEST(AppOpen, ADismissedOneIsReplacedByAFreshLoad) {
  AdScene s;
  s.online().loadopenad();
  s.frames(1);
  s.backFromBackground();
  ASSERT_TRUE(s.ads.fullScreenShowing());
  s.finish(false);
  EXPECT_EQ(s.newCalls(), (std::vector<std::string>{"load appopen open-unit", "appopen 1", "load appopen open-unit"}));
  s.clock.move(1h);
  s.backFromBackground();
  EXPECT_EQ(s.count("appopen 2"), 1);
}

// On a phone an interstitial or a video sends the game to the background: its return
// shows no app-open advertisement. A later return does.
TEST(AppOpen, NoneOnTheReturnFromAnInterstitialOrAVideo) {
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "interstitial");
    AdScene s;
    s.online().loadopenad();
    s.frames(1);
    if (video) {
      s.online().showRewardvideo(1);
    } else {
      s.online().showinter();
    }
    s.backFromBackground();
    s.finish(true);
    EXPECT_EQ(s.count("appopen 1"), 0);
    s.backFromBackground();
    EXPECT_EQ(s.count("appopen 1"), 1);
  }
}

TEST(AppOpen, AtTheEndOfTheLoadingScreenOnlyWhenTheRecordSaysSo) {
  for (const bool instart : {false, true}) {
    SCOPED_TRACE(instart);
    AdScene s;
    s.online().data.canshow_openads_instart = instart;
    s.online().loadopenad();
    s.seconds(6);
    EXPECT_EQ(s.count("appopen 1"), instart ? 1 : 0);
  }
}

// The start-up prepares the app-open advertisement and the networks only when the
// downloaded record switches advertising on.
TEST(AdvertisingOff, TheStartUpPreparesNothing) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    const std::string document = std::string(R"({"game_settings":[{"canshowads":)") + (on ? "true" : "false") +
                                 R"(,"canshow_openads":true,"isadmobads":true,"open_ads_id":"unit"}]})";
    vq::ScriptedHttp http;
    http.reply("http://config.test/c.json", vq::ScriptedHttp::answer(200, document));
    vq::ScriptedAds ads;
    vq::MemoryPreferenceStore store;
    testsupport::PhysicsWorld w;
    w.world.services().prefs = &store;
    w.world.services().ads = &ads;
    w.world.services().http = &http;
    w.world.context<ConfigAddresses>().json_URL = "http://config.test/c.json";
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
    w.frames(10);
    EXPECT_EQ(w.world.instance<GetmyJson>()->data.canshowads, on) << "the document was read";
    const std::vector<std::string> prepared{"load appopen unit", "initialize"};
    EXPECT_EQ(ads.calls, on ? prepared : std::vector<std::string>{});
  }
}

// The trace says when an advertisement the record allowed had no network to give it, and
// says nothing of those the record held back.
TEST(UnavailableEvent, MarksEachAdvertisementDueThatNoNetworkHad) {
  struct Case {
    const char* name;
    void (*act)(AdScene&);
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"an interstitial due",
       [](AdScene& s) {
         s.ads.interstitialFill = false;
         s.online().showinter();
       },
       {"interstitial unavailable"}},
      {"an interstitial not yet due",
       [](AdScene& s) {
         s.ads.interstitialFill = false;
         s.online().data.count_showinterstitial = 2;
         s.online().showinter();
       },
       {}},
      {"the banner",
       [](AdScene& s) {
         s.ads.bannerFill = false;
         s.online().showbanner();
       },
       {"banner unavailable"}},
      {"banners off",
       [](AdScene& s) {
         s.ads.bannerFill = false;
         s.online().data.canshowbanner = false;
         s.online().showbanner();
       },
       {}},
      {"a video asked for",
       [](AdScene& s) {
         s.ads.rewardedFill = false;
         s.online().showRewardvideo(1);
       },
       {"rewarded unavailable"}},
      {"videos off",
       [](AdScene& s) {
         s.online().data.canshow_rewardvideo = false;
         s.online().showRewardvideo(1);
       },
       {}},
      {"no app-open one loaded", [](AdScene& s) { s.backFromBackground(); }, {"appopen unavailable"}},
      {"an app-open one too old",
       [](AdScene& s) {
         s.online().loadopenad();
         s.frames(1);
         s.clock.move(4h);
         s.backFromBackground();
       },
       {"appopen unavailable"}},
      {"an app-open one shown",
       [](AdScene& s) {
         s.online().loadopenad();
         s.frames(1);
         s.backFromBackground();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdScene s;
    std::ostringstream out;
    vq::Trace trace(out);
    s.world().services().trace = &trace;
    c.act(s);
    trace.endFrame(s.world());
    s.world().services().trace = nullptr;
    std::vector<std::string> events;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      for (const auto& e : nlohmann::json::parse(line).value("ev", nlohmann::json::array()))
        if (e["ev"] == "ad") events.push_back(e["kind"].get<std::string>() + " " + e["action"].get<std::string>());
    EXPECT_EQ(events, c.events);
  }
}

TEST(AdvertisingOff, NoCallReachesTheLayer) {
  AdScene s;
  s.online().data.canshowads = false;
  s.online().showinter();
  s.online().showbanner();
  s.online().Hidebanner();
  s.online().showRewardvideo(1);
  s.backFromBackground();
  EXPECT_FALSE(s.online().IsRewardVideoAvailable());
  EXPECT_TRUE(s.newCalls().empty());
  EXPECT_EQ(AdScene::text(s.online().Information), "Try again later!");
}

// The game as a player gets it: a configuration served on loopback asks for an
// interstitial after every lost run and a banner through each run; the autoplayer closes
// each interstitial as a player would, and the runs go on. Without fill the trace says
// that each was due and none came.
TEST(AutoplayedAdvertisements, EachLostRunsInterstitialIsClosedAndTheNextRunFollows) {
  testsupport::LoopbackServer server;
  server.serve("/config.json", R"({"game_settings":[{"canshowads":true,"canshow_inter":true,"canshowbanner":true,
      "count_showinterstitial":1,"interstital_ads_id":"inter","banner_ads_id":"banner","banner_Type":1}]})");
  for (const bool fill : {true, false}) {
    SCOPED_TRACE(fill ? "fill" : "no fill");
    testsupport::TempDir dir;
    const auto run = testsupport::runVelquor("--headless --autoplay --autoplay-runs 3 --seconds 600 --seed 5 --ads " +
                                             std::string(fill ? "available" : "none") + " --data-dir " +
                                             (dir / "data").string() + " --config-url " + server.url("/config.json") +
                                             " --trace " + (dir / "trace.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, int> events;  // "kind action"
    std::istringstream trace(testsupport::readFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
      const nlohmann::json frame = nlohmann::json::parse(line);
      for (const auto& e : frame.value("ev", nlohmann::json::array()))
        if (e["ev"] == "ad") events[e["kind"].get<std::string>() + " " + e["action"].get<std::string>()]++;
    }
    EXPECT_EQ(events["banner show"], fill ? 3 : 0);
    EXPECT_EQ(events["interstitial show"], fill ? 3 : 0);
    EXPECT_EQ(events["banner unavailable"], fill ? 0 : 3);
    EXPECT_EQ(events["interstitial unavailable"], fill ? 0 : 3);
    // The game stands still under an interstitial: a next run means the one before was
    // closed. The last run's results show under its interstitial, and the run stops there.
    EXPECT_GE(events["interstitial close"], fill ? 2 : 0);
  }
}

}  // namespace
