// The advertisement networks: the network-order file and the choice it makes, the
// simulated desktop networks with their full-screen panels and the pause under them,
// the banner strip, the app-open advertisement, the harness's "ad" lines and the
// scripted layer of tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Button.h"
#include "core/Http.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "harness/Press.h"
#include "harness/Script.h"
#include "platform/ads/AdOrder.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/ads/SimulatedAds.h"

namespace {

using vq::AdNetwork;
using vq::AdSlot;
using Json = vq::Trace::Json;

// An order file whose interstitials go to ironSource first and whose videos are drawn
// 30 to 70 between AdMob and ironSource.
constexpr const char* kOrder = R"({
  "bannerMediation": 0, "interstitialMediation": 0, "rewardedMediation": 1,
  "advertisers": [
    {"advertiser": 0, "advertiserName": "AdMob",
     "interstitialSettings": {"adType": 2, "orderWindows": 2, "percentWindows": 0},
     "rewardedSettings": {"adType": 3, "orderWindows": 1, "percentWindows": 30}},
    {"advertiser": 9, "advertiserName": "ironSource",
     "interstitialSettings": {"adType": 2, "orderWindows": 1, "percentWindows": 0},
     "rewardedSettings": {"adType": 3, "orderWindows": 2, "percentWindows": 70}},
    {"advertiser": 4, "advertiserName": "another network",
     "interstitialSettings": {"orderWindows": 0}}
  ]})";

// Enough for either network to serve; a test that wants one left out clears its field or its
// switch in the copy it gets.
vq::AdUnits allUnits() {
  vq::AdUnits units;
  units.interstitial = "admob-inter";
  units.rewarded = "admob-video";
  units.banner = "admob-banner";
  units.appOpen = "admob-open";
  units.ironsourceKey = "iron-key";
  return units;
}

// One member of a wrong type, however deep, makes the whole document fail, while missing and
// unknown members are accepted.
TEST(AdOrder, ReadsMembersByNameAndFailsOnAWrongType) {
  const std::optional<vq::AdOrder> order = vq::parseAdOrder(kOrder);
  ASSERT_TRUE(order);
  // In kOrder `rewardedMediation` is 1, which means a draw by percentage, and
  // `interstitialMediation` is 0, which means going by the order numbers.
  EXPECT_TRUE(order->byPercent(AdSlot::Rewarded));
  EXPECT_FALSE(order->byPercent(AdSlot::Interstitial));
  ASSERT_EQ(order->advertisers.size(), 3u);
  // The index is the place in the file's list; the entry's own "advertiser" number, 9 here, plays
  // no part in it.
  EXPECT_EQ(order->advertisers[1].advertiserName, "ironSource");
  EXPECT_EQ(order->advertisers[1].interstitial.order, 1);
  EXPECT_EQ(order->advertisers[1].rewarded.percent, 70);

  struct Case {
    const char* text;
    bool ok;
  };
  // The last two cases are numbers that do not fit the member: 1.5 is not whole, and 99999999999
  // is beyond a 32-bit integer.
  for (const Case& c : {
           Case{"{}", true},
           Case{R"({"advertisers": [], "unknown": "kept out"})", true},
           Case{"not json", false},
           Case{"[1, 2]", false},
           Case{R"({"rewardedMediation": "1"})", false},
           Case{R"({"advertisers": {}})", false},
           Case{R"({"advertisers": [3]})", false},
           Case{R"({"advertisers": [{"advertiserName": 5}]})", false},
           Case{R"({"advertisers": [{"bannerSettings": {"orderAndroid": 1.5}}]})", false},
           Case{R"({"advertisers": [{"bannerSettings": {"percentWindows": 99999999999}}]})", false},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(vq::parseAdOrder(c.text).has_value(), c.ok);
  }
}

// Readiness comes before preference in both modes: order numbers and percentages only choose among
// the networks that are ready, and with none ready there is no pick at all.
TEST(AdOrder, PicksTheFirstReadyNetworkOrDrawsByPercentage) {
  const vq::AdOrder order = *vq::parseAdOrder(kOrder);
  // The first flag is AdMob's, the second ironSource's.
  const vq::ReadyNetworks both{true, true}, admobOnly{true, false}, none{};
  // ironSource has order 1 for interstitials and AdMob 2, so the lower number wins although AdMob
  // stands first in the file.
  EXPECT_EQ(vq::pickNetwork(order, AdSlot::Interstitial, both, 0), AdNetwork::IronSource);
  EXPECT_EQ(vq::pickNetwork(order, AdSlot::Interstitial, admobOnly, 0), AdNetwork::AdMob);
  EXPECT_EQ(vq::pickNetwork(order, AdSlot::Interstitial, none, 0), std::nullopt);
  // The rolls 0 to 29 of each hundred fall to AdMob, 30 to 99 to ironSource.
  for (unsigned roll : {0u, 29u, 129u})
    EXPECT_EQ(vq::pickNetwork(order, AdSlot::Rewarded, both, roll), AdNetwork::AdMob) << roll;
  // 129 and 130 lie on the two sides of the same border as 29 and 30, since only the remainder
  // after 100 counts.
  for (unsigned roll : {30u, 99u, 130u})
    EXPECT_EQ(vq::pickNetwork(order, AdSlot::Rewarded, both, roll), AdNetwork::IronSource) << roll;
  // A drawn network without fill leaves the draw to those with it.
  EXPECT_EQ(vq::pickNetwork(order, AdSlot::Rewarded, admobOnly, 99), AdNetwork::AdMob);
  // The standard order before any file: AdMob first.
  EXPECT_EQ(vq::pickNetwork(vq::AdOrder::standard(), AdSlot::Banner, both, 5), AdNetwork::AdMob);
}

// Every file of the fuzzer's corpus reads or fails without harm, and one that reads lets
// a ready network it names serve.
TEST(AdOrder, TheFuzzCorpusReadsOrFailsWithoutHarm) {
  // The folder is found from this source file's own path, two levels up and then down, so the test
  // needs the source tree at the place where it was compiled.
  const std::filesystem::path corpus =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / "ad_order";
  // An assertion rather than an expectation, because the iterator below would throw on a missing
  // folder.
  ASSERT_TRUE(std::filesystem::is_directory(corpus));
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode hands the parser the exact bytes of each file, with no translation of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::optional<vq::AdOrder> order = vq::parseAdOrder(text);
    if (!order) continue;
    read++;
    // The rolls take both ends of the hundred and a value between, so that a draw by percentage is
    // tried in different shares.
    for (AdSlot slot : {AdSlot::Banner, AdSlot::Interstitial, AdSlot::Rewarded})
      for (unsigned roll : {0u, 57u, 99u}) {
        // Only ironSource is ready, so a pick of AdMob would mean that readiness was ignored; no
        // pick is allowed, as a file need not name ironSource.
        const std::optional<AdNetwork> picked = vq::pickNetwork(*order, slot, {false, true}, roll);
        EXPECT_TRUE(!picked || picked == AdNetwork::IronSource);
      }
  }
  // Without this the test would also pass if every file failed to parse and the loop above checked
  // nothing.
  EXPECT_GT(read, 0) << "the corpus holds files that read";
}

// An HTTP client whose every text request is answered at once with `body`.
struct AnsweringHttp : vq::Http {
  std::string body;
  // The addresses in the order they were asked for, so that a test can check both which and how
  // many.
  std::vector<std::string> requested;

  template <class Result>
  static vq::HttpRequest<Result> answered(Result result) {
    vq::Outcome<Result> reply;
    // The result is posted before the request is handed back, so the caller holds a finished
    // request from the start.
    reply.post(std::move(result));
    return {reply, std::make_shared<std::atomic<bool>>(false)};
  }
  vq::HttpRequest<vq::HttpText> getText(std::string url) override {
    requested.push_back(url);
    return answered(vq::HttpText{.ok = true, .status = 200, .body = body});
  }
  vq::HttpRequest<vq::HttpPicture> getImage(std::string) override { return answered(vq::HttpPicture{}); }
  // Nothing is left to deliver here, because each reply is posted when its request is made.
  void pump() override {}
};

// A bare world with the simulated networks, their trace and a clock of real frames.
struct SimulatedScene {
  // The order of these members matters: the trace writes into `out` and the networks work on
  // `world`, so each has to be built after, and destroyed before, the one it refers to.
  std::ostringstream out;
  vq::Trace trace{out};
  vq::World world;
  vq::SimulatedAds ads{world};

  SimulatedScene() {
    world.services().trace = &trace;
    world.input().screen = {1080, 1920};
    world.addSystem(ads);
    // A speed that is neither 0 nor 1 lets a test tell the old speed put back from a plain reset
    // to 1.
    world.time().setTimeScale(0.8f);
  }
  void run(float seconds) {
    // The small margin absorbs the rounding error of adding 0.1 again and again: run(0.3f) makes
    // three frames, at 0, 0.1 and 0.2, and not a fourth when the sum falls just short of 0.3.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
      world.frame(0.1f);
      trace.endFrame(world);
    }
  }
  vq::Button* closeButton() { return velquor::shownButton(world, "adclose"); }
  // Reads the whole trace again at each call and keeps the advertisement events in the order they
  // were written. "ev" names two things: in a line it is the list of events, in an event its type.
  std::vector<Json> adEvents() {
    std::vector<Json> events;
    std::istringstream lines(out.str());
    for (std::string text; std::getline(lines, text);) {
      const Json line = Json::parse(text);
      for (const Json& e : line["ev"])
        if (e["ev"] == "ad") events.push_back(e);
    }
    return events;
  }
  // The events are compared whole, so an additional member in a traced one would fail the
  // comparison as well.
  static Json event(const char* kind, const char* action) {
    return Json{{"ev", "ad"}, {"kind", kind}, {"action", action}};
  }
};

// The game's speed is 0 throughout, so the wait for the close button has to be counted in real
// frame time; counted in game time it would never end.
TEST(SimulatedAds, AnInterstitialStopsTheGameAndGetsItsCloseButtonAfterAWhile) {
  SimulatedScene s;
  s.ads.initialize(allUnits());
  std::vector<std::string> closedBy;
  s.ads.showInterstitial([&](std::string_view network) { closedBy.emplace_back(network); });
  EXPECT_TRUE(s.ads.fullScreenShowing());
  EXPECT_EQ(s.world.time().timeScale(), 0.0f);

  // The two runs stand on either side of the moment: 0.2 s before it there is no button, and 0.1 s
  // after it there is one.
  s.run(vq::SimulatedAds::kCloseAfter - 0.2f);
  EXPECT_EQ(s.closeButton(), nullptr);
  s.run(0.3f);
  ASSERT_NE(s.closeButton(), nullptr);
  s.closeButton()->click();
  EXPECT_FALSE(s.ads.fullScreenShowing());
  // The speed returns with the click itself, a frame earlier than the callback.
  EXPECT_EQ(s.world.time().timeScale(), 0.8f);
  EXPECT_TRUE(closedBy.empty()) << "the callback comes in a frame, not inside the click";
  s.run(0.1f);
  EXPECT_EQ(closedBy, std::vector<std::string>{"AdMob"});
  EXPECT_EQ(s.world.find("adfullscreen"), nullptr);
  EXPECT_EQ(s.adEvents(), (std::vector<Json>{s.event("interstitial", "show"), s.event("interstitial", "close")}));
}

// Four ways for a video to end, each in a scene of its own. Whatever the way, the callback comes
// once a frame has run, the speed is put back, and the trace holds one "show" and one event for
// the end.
TEST(SimulatedAds, ARewardedVideoCompletesAfterItsCountdownOrEndsEarlyWhenClosed) {
  enum class End { Countdown, CloseButton, ScriptComplete, ScriptClose };
  struct Case {
    const char* what;
    End end;
    bool completed;
  };
  for (const Case& c :
       {Case{"watched to the end", End::Countdown, true}, Case{"closed at once", End::CloseButton, false},
        Case{"the harness completes it", End::ScriptComplete, true},
        Case{"the harness closes it", End::ScriptClose, false}}) {
    SCOPED_TRACE(c.what);
    SimulatedScene s;
    s.ads.initialize(allUnits());
    // Starts empty, so that a callback that never came differs from one that reported false.
    std::optional<bool> completed;
    s.ads.showRewarded([&](bool done, std::string_view) { completed = done; });
    s.run(0.5f);
    auto* countdown = s.world.find("adcountdown")->get<vq::Label>();
    EXPECT_EQ(countdown->text, "Reward in 5 s");
    ASSERT_NE(s.closeButton(), nullptr) << "a video can be closed before its end";
    if (c.end == End::Countdown) {
      // With the half second already run, this leaves half a second of the video; the label rounds
      // it up to 1, and the callback must not have come yet.
      s.run(vq::SimulatedAds::kVideoSeconds - 1.0f);
      EXPECT_EQ(countdown->text, "Reward in 1 s");
      EXPECT_FALSE(completed);
      // Ends half a second past the video's length, so the result does not hang on the rounding of
      // a single frame.
      s.run(1.0f);
    } else if (c.end == End::CloseButton) {
      s.closeButton()->click();
    } else {
      // finish() takes whether the video counts as watched, and returns whether there was an
      // advertisement on screen to end.
      EXPECT_TRUE(s.ads.finish(c.end == End::ScriptComplete));
    }
    s.run(0.2f);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(s.world.time().timeScale(), 0.8f);
    EXPECT_EQ(s.adEvents(), (std::vector<Json>{s.event("rewarded", "show"),
                                               s.event("rewarded", c.completed ? "complete" : "close")}));
    EXPECT_FALSE(s.ads.finish(true)) << "nothing left on screen";
  }
}

// A request that cannot be served is still answered: the callback comes with false in a later
// frame, the game's speed is untouched, and the trace gets an "unavailable" event.
TEST(SimulatedAds, WithoutFillNothingShowsAndTheCallbackSaysSo) {
  struct Case {
    const char* what;
    bool initialise;
    bool admobFill;
    bool ironsourceFill;
  };
  for (const Case& c : {Case{"not initialised", false, true, true}, Case{"no network has fill", true, false, false}}) {
    SCOPED_TRACE(c.what);
    SimulatedScene s;
    // In the first case both networks have fill, so the missing initialize() is the only thing
    // that can hold them back.
    s.ads.setFill(AdNetwork::AdMob, c.admobFill);
    s.ads.setFill(AdNetwork::IronSource, c.ironsourceFill);
    if (c.initialise) s.ads.initialize(allUnits());
    EXPECT_FALSE(s.ads.interstitialAvailable());
    EXPECT_FALSE(s.ads.rewardedAvailable());
    EXPECT_FALSE(s.ads.bannerAvailable());
    std::optional<bool> completed;
    s.ads.showRewarded([&](bool done, std::string_view) { completed = done; });
    s.ads.showBanner(vq::BannerNetwork::Any, vq::BannerSize::Standard);
    EXPECT_FALSE(s.ads.fullScreenShowing());
    EXPECT_EQ(s.world.time().timeScale(), 0.8f);
    s.run(0.1f);
    EXPECT_EQ(completed, false);
    EXPECT_FALSE(s.ads.bannerShowing());
    // The three availability questions above leave no event; only the two requests to show do.
    EXPECT_EQ(s.adEvents(), (std::vector<Json>{s.event("rewarded", "unavailable"), s.event("banner", "unavailable")}));
  }
}

// A network can serve a kind of advertisement only with the unit or key for it, and an
// advertisement already on the full screen makes the others unavailable until it ends.
TEST(SimulatedAds, ANetworkNeedsItsUnitsAndAFullScreenOneAtATime) {
  SimulatedScene s;
  vq::AdUnits units;
  units.rewarded = "admob-video";
  s.ads.initialize(units);
  EXPECT_TRUE(s.ads.rewardedAvailable());
  EXPECT_FALSE(s.ads.interstitialAvailable()) << "no AdMob interstitial unit and no ironSource key";
  units.admob = false;
  // A further initialize() replaces the units of the one before, which lets one scene go through
  // several sets.
  s.ads.initialize(units);
  EXPECT_FALSE(s.ads.rewardedAvailable()) << "AdMob kept out";

  s.ads.initialize(allUnits());
  s.ads.showInterstitial([](std::string_view) {});
  EXPECT_FALSE(s.ads.rewardedAvailable()) << "one full-screen advertisement at a time";
  std::optional<bool> second;
  // The second request does not wait for the first advertisement to end: it is refused, and its
  // callback gets false in the next frame.
  s.ads.showRewarded([&](bool done, std::string_view) { second = done; });
  s.run(0.1f);
  EXPECT_EQ(second, false);
}

// Naming a network rules out the other as a substitute, while `Any` takes whichever can serve:
// with ironSource's key cleared, the first request shows nothing and the second gets AdMob's
// banner.
TEST(SimulatedAds, TheBannerIsAStripAtTheTopOfTheNetworkAsked) {
  SimulatedScene s;
  vq::AdUnits units = allUnits();
  units.ironsourceKey.clear();
  s.ads.initialize(units);
  s.ads.showBanner(vq::BannerNetwork::IronSource, vq::BannerSize::Adaptive);
  EXPECT_FALSE(s.ads.bannerShowing()) << "ironSource has no key";
  s.ads.showBanner(vq::BannerNetwork::Any, vq::BannerSize::Adaptive);
  ASSERT_TRUE(s.ads.bannerShowing());
  EXPECT_EQ(s.world.find("adbanner")->findChild("label")->get<vq::Label>()->text, "AdMob banner");
  EXPECT_EQ(s.world.time().timeScale(), 0.8f) << "a banner does not stop the game";
  s.ads.hideBanner();
  // Hiding a second time has no effect: the events below hold a single "hide".
  s.ads.hideBanner();
  s.run(0.1f);
  EXPECT_FALSE(s.ads.bannerShowing());
  // The strip's object is looked for only after a frame has run, like the full-screen panel's in
  // the interstitial test.
  EXPECT_EQ(s.world.find("adbanner"), nullptr);
  EXPECT_EQ(s.adEvents(), (std::vector<Json>{s.event("banner", "unavailable"), s.event("banner", "show"),
                                             s.event("banner", "hide")}));
}

// With the same units and no file an interstitial comes from AdMob, so the name "ironSource" shows
// that the downloaded order was taken up.
TEST(SimulatedAds, TheOrderFileFetchedAtInitialisationChoosesTheNetwork) {
  SimulatedScene s;
  AnsweringHttp http;
  http.body = kOrder;
  // Has to be in place before initialize(), which makes the request.
  s.world.services().http = &http;
  const std::string url = "http://127.0.0.1/adorder.json";
  vq::AdUnits units = allUnits();
  units.orderUrl = url;
  s.ads.initialize(units);
  // Exactly one request, made inside initialize() and not in a later frame.
  EXPECT_EQ(http.requested, std::vector<std::string>{url});
  // The answer is already posted, but it still takes frames for the networks to pick it up.
  s.run(0.2f);

  std::string network;
  s.ads.showInterstitial([&](std::string_view by) { network = by; });
  s.ads.finish(false);
  s.run(0.1f);
  EXPECT_EQ(network, "ironSource");

  // A broken file keeps the order there is, and a file address is read from the disk.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "velquor-adorder-test.json";
  // The temporary stream is closed at the end of this statement, so the text is on the disk before
  // initialize() looks for it.
  std::ofstream(path) << R"({"interstitialMediation": "broken"})";
  units.orderUrl = "file://" + path.string();
  s.ads.initialize(units);
  // Removed as soon as initialize() returns, so the file can only be read inside that call.
  std::filesystem::remove(path);
  s.ads.showInterstitial([&](std::string_view by) { network = by; });
  s.ads.finish(false);
  s.run(0.1f);
  EXPECT_EQ(network, "ironSource");
}

// The load hands over a number for the advertisement, 0 meaning none, and that number is good for
// one showing. No initialize() comes first, since the load is given its unit directly.
TEST(SimulatedAds, AnAppOpenAdvertisementShowsOnceAfterItLoaded) {
  SimulatedScene s;
  int ad = 0;
  std::string error;
  s.ads.loadAppOpen("admob-open", [&](int loaded, std::string_view why) {
    ad = loaded;
    error = why;
  });
  // Still 0, because the load reports in a frame and not inside the call; `ad` and `error`
  // therefore have to outlive the frames that follow.
  EXPECT_EQ(ad, 0);
  s.run(0.1f);
  ASSERT_NE(ad, 0) << error;

  std::vector<std::string> events;
  // Makes a fresh set of callbacks for each showing, all writing to the one list, so the order is
  // checked across both attempts.
  auto record = [&events] {
    vq::AppOpenEvents e;
    e.presented = [&events] { events.emplace_back("presented"); };
    e.impression = [&events] { events.emplace_back("impression"); };
    e.paid = [&events](std::string_view currency, long) { events.emplace_back("paid " + std::string(currency)); };
    e.dismissed = [&events] { events.emplace_back("dismissed"); };
    e.failedToPresent = [&events](std::string_view) { events.emplace_back("failed"); };
    return e;
  };
  s.ads.showAppOpen(ad, record());
  EXPECT_EQ(s.world.time().timeScale(), 0.0f);
  s.run(vq::SimulatedAds::kCloseAfter + 0.1f);
  ASSERT_NE(s.closeButton(), nullptr);
  s.closeButton()->click();
  s.run(0.1f);
  // The number has been used up by the first showing, so this attempt ends in "failed" with no
  // "presented" before it.
  s.ads.showAppOpen(ad, record());
  s.run(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"presented", "impression", "paid USD", "dismissed", "failed"}));
  EXPECT_EQ(s.adEvents(), (std::vector<Json>{s.event("appopen", "show"), s.event("appopen", "close"),
                                             s.event("appopen", "unavailable")}));

  // `ad` still holds the first number here, so finding 0 afterwards shows that the second load did
  // report, with a reason in `error`.
  s.ads.setFill(AdNetwork::AdMob, false);
  s.ads.loadAppOpen("admob-open", [&](int loaded, std::string_view why) {
    ad = loaded;
    error = why;
  });
  s.run(0.1f);
  EXPECT_EQ(ad, 0);
  EXPECT_FALSE(error.empty());
}

TEST(SimulatedAds, TheGameStaysStoppedUnderneathAndGoesOnAtTheSpeedItLastSet) {
  SimulatedScene s;
  s.ads.initialize(allUnits());
  s.ads.showInterstitial([](std::string_view) {});
  // The results after a lost run set their speed in the frame that asked for the advertisement.
  s.world.time().setTimeScale(1.0f);
  // The frame takes the 1.0 as the speed to go back to later and stops the game again, which is
  // why the speed reads 0 here.
  s.run(0.1f);
  EXPECT_EQ(s.world.time().timeScale(), 0.0f);
  // Compared exactly further down: at speed 0 nothing is added to the game's time, so there is no
  // rounding to allow for.
  const double gameTime = s.world.time().gameTime();
  s.run(1.0f);
  EXPECT_EQ(s.world.time().gameTime(), gameTime);
  s.ads.finish(false);
  // 1.0 and not 0.8: the speed from before the advertisement has been replaced by the one set
  // while it was on screen.
  EXPECT_EQ(s.world.time().timeScale(), 1.0f);

  // A speed set just before the end (the pause panel resuming under the video) stands.
  s.ads.showRewarded([](bool, std::string_view) {});
  s.world.time().setTimeScale(0.3f);
  // No frame has run since the 0.3 was set, so finish() itself has to notice the change instead of
  // putting back the 1.0.
  s.ads.finish(true);
  EXPECT_EQ(s.world.time().timeScale(), 0.3f);
}

// Goes from the text of a script through the player to the callbacks of the scripted layer.
TEST(AdScriptLines, EndTheAdvertisementOnScreen) {
  std::istringstream good(R"({"t":1,"ad":"complete"}
{"t":2,"ad":"close"}
)");
  const std::vector<velquor::ScriptLine> lines = velquor::parseScript(good);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].action, velquor::ScriptLine::Action::Ad);
  // An unknown word, a value that is not a string, and a line that asks for two actions at once.
  for (const char* bad : {R"({"t":1,"ad":"skip"})", R"({"t":1,"ad":true})", R"({"t":1,"ad":"close","quit":true})"}) {
    std::istringstream in(bad);
    EXPECT_THROW(velquor::parseScript(in), velquor::ScriptError) << bad;
  }

  vq::World world;
  vq::ScriptedAds ads;
  // Both registrations are needed: the player finds the layer through the services, and as a
  // system the layer is pumped by the world's frames.
  world.services().ads = &ads;
  world.addSystem(ads);
  std::vector<bool> completions;
  velquor::ScriptPlayer player(lines);
  ads.showRewarded([&](bool done, std::string_view) { completions.push_back(done); });
  // Performed directly, so the line's time "t" is not waited for.
  player.perform(world, lines[0]);
  ads.showRewarded([&](bool done, std::string_view) { completions.push_back(done); });
  player.perform(world, lines[1]);
  // Nothing on screen: a line in the log, nothing else.
  player.perform(world, lines[1]);
  // One frame hands over both outcomes, in the order in which the videos ended.
  world.frame(0.1f);
  EXPECT_EQ(completions, (std::vector<bool>{true, false}));
}

// Uses the layer without a world, so deliver() stands in for the pump of a frame.
TEST(ScriptedAds, ReportsItsCallsAndHandsOutcomesOverWhenPumped) {
  vq::ScriptedAds ads;
  ads.initialize(allUnits());
  // The name passed to the callbacks; the scripted layer does not choose a network by itself.
  ads.network = "ironSource";
  std::vector<std::string> outcomes;
  ads.showInterstitial([&](std::string_view by) { outcomes.push_back("closed by " + std::string(by)); });
  EXPECT_TRUE(ads.fullScreenShowing());
  // An interstitial has no reward to complete, so even finish(true) reports it as closed, with the
  // network's name.
  EXPECT_TRUE(ads.finish(true));
  EXPECT_TRUE(outcomes.empty());
  ads.deliver();
  // The request for a video is recorded among the calls even without fill, and is answered with
  // false on the next deliver().
  ads.rewardedFill = false;
  ads.showRewarded([&](bool done, std::string_view) { outcomes.push_back(done ? "paid" : "not paid"); });
  EXPECT_FALSE(ads.fullScreenShowing());
  ads.showBanner(vq::BannerNetwork::IronSource, vq::BannerSize::Adaptive);
  ads.hideBanner();
  ads.deliver();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"closed by ironSource", "not paid"}));
  // Only the game's requests are listed; finish() and deliver(), which the test itself calls,
  // leave no entry.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"initialize", "interstitial", "rewarded", "banner ironsource adaptive",
                                                 "hide banner"}));
}

}  // namespace
