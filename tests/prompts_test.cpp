// The prompts and the links out of the game: the rate prompt's counter over the new-best
// screens, its decline and its accept; the consent and privacy panels; the update notice;
// which addresses the desktop is handed and how.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Button.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "harness/MenuPresser.h"
#include "harness/Press.h"
#include "online/online.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/net/ScriptedHttp.h"
#include "platform/url/DesktopAddress.h"
#include "platform/url/RecordingUrlOpener.h"
#include "platform/url/XdgUrlOpener.h"
#include "progress/managerdata.h"
#include "scene/message.h"
#include "scene/pause.h"
#include "scene/prompts.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

// Builds the menus, the online controller and the prompts in a small world whose preferences, web
// client and address opener are in-memory doubles. Tests tap buttons by name, step the world, then
// read which panels show, what was stored and which addresses were opened. The opener tests need
// no scene: they hand addresses straight to an opener and compare its result, its log lines and
// its trace event. For the desktop opener, a script takes the launched program's place and writes
// down the arguments it received.
constexpr const char* kStorePageOnTheWeb = "https://play.google.com/store/apps/details?id=com.velquor.game";
constexpr const char* kConfigUrl = "http://config.test/velquor.json";

// The menu controller, the online controller and the prompts, on a store and an opener
// that records.
class PromptsScene {
 public:
  // With a client, the online controller fetches its configuration from kConfigUrl.
  explicit PromptsScene(vq::Http* http = nullptr) {
    // The services and the configuration address go in before the scene loads, so its objects find
    // them from their first frame.
    world.services().prefs = &store;
    world.services().urls = &urls;
    world.services().http = http;
    if (http) world.context<ConfigAddresses>().json_URL = kConfigUrl;
    world.addScene("prompts", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      // Made before the builders run, since the pause menu and the prompts are both built against
      // it.
      UImanager& menus = scene.create("UImanager").add<UImanager>();
      buildPause(scene, menus);
      buildMessage(scene);
      buildPrompts(scene, menus);
    });
    world.loadSceneNow("prompts");
    frames(2);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.frame(1.0f / 60.0f);
  }
  UImanager& menus() { return *world.instance<UImanager>(); }
  GetmyJson& online() { return *world.instance<GetmyJson>(); }
  bool rateShown() { return shown(menus().prateus); }
  // An empty reference counts as not shown, so a panel that was never made reads as false instead
  // of crashing the test.
  static bool shown(const vq::ObjectRef& ref) { return ref && ref->activeInHierarchy(); }
  // A finger's tap on the shown button of that name.
  void press(std::string_view name) {
    vq::Button* button = velquor::shownButton(world, name);
    // A failed assertion leaves only this function; the test that called it carries on with the
    // button unpressed.
    ASSERT_NE(button, nullptr) << name << " shows";
    button->click();
    frames(1);
  }
  // The tap that leaves the new-best screen for the results; true when the prompt came.
  bool newBestScreen() {
    menus().tabtabcontinued();
    frames(1);
    return rateShown();
  }

  // Declared before the world, and so destroyed after it, because the world's services point at
  // both of them.
  vq::MemoryPreferenceStore store;
  vq::RecordingUrlOpener urls;
  vq::World world;
};

TEST(RatePrompt, ComesOnTheFourthNewBestScreenAndTheFifteenthAfterADecline) {
  PromptsScene s;
  // Each new-best screen adds one to the stored counter, and the prompt comes when it reaches 4,
  // which also puts it back to 0.
  for (int screen = 1; screen <= 3; ++screen) EXPECT_FALSE(s.newBestScreen()) << "screen " << screen;
  EXPECT_TRUE(s.newBestScreen()) << "the fourth";
  EXPECT_EQ(s.store.getInt("canshowrateus", 0), 0) << "the counter starts again";

  s.press("btncloseprateus");
  EXPECT_FALSE(s.rateShown());
  // Declining sets the counter below zero: from -11, fourteen screens bring it to 3 and the
  // fifteenth to 4.
  EXPECT_EQ(s.store.getInt("canshowrateus", 0), -11);
  for (int screen = 1; screen <= 14; ++screen) {
    ASSERT_FALSE(s.newBestScreen()) << "screen " << screen << " after the decline";
  }
  EXPECT_TRUE(s.newBestScreen()) << "the fifteenth after the decline";
  EXPECT_TRUE(s.urls.opened().empty()) << "declining opens nothing";
}

TEST(RatePrompt, AcceptOpensTheStorePageOnceAndTheCounterStops) {
  PromptsScene s;
  for (int screen = 1; screen <= 4; ++screen) s.newBestScreen();
  ASSERT_TRUE(s.rateShown());
  // The counter went back to 0 when the prompt came, so this screen makes it 1. That nonzero value
  // lets the end of the test tell a stopped counter from a reset one.
  s.newBestScreen();  // a screen while it shows still counts
  ASSERT_EQ(s.store.getInt("canshowrateus", 0), 1);

  s.press("btnrateus");
  EXPECT_FALSE(s.rateShown());
  EXPECT_EQ(s.store.getInt("israting", 0), 1);
  EXPECT_EQ(s.urls.opened(), std::vector<std::string>{kStorePageOnTheWeb});
  // Twenty is more than the fifteen a decline would cost, so this shows the prompt is gone for
  // good and not merely postponed.
  for (int screen = 1; screen <= 20; ++screen) ASSERT_FALSE(s.newBestScreen()) << "screen " << screen;
  EXPECT_EQ(s.store.getInt("canshowrateus", 0), 1) << "the counter stays where it was";
}

TEST(RatePrompt, TheSettingsOpenIt) {
  PromptsScene s;
  s.menus().cliconthesetting();
  s.press("btnrateinsetting");
  EXPECT_TRUE(s.rateShown());
  s.menus().awakemainmenu();
  EXPECT_FALSE(s.rateShown()) << "closed when the main menu is refreshed";
}

TEST(RatePrompt, TheAutoplayersHandDeclinesIt) {
  PromptsScene s;
  velquor::MenuPresser hand(true);
  s.menus().showprateus();
  // Bounded at 90 frames, a second and a half of game time, so a hand that never presses fails the
  // checks below instead of looping forever.
  for (int frame = 0; frame < 90 && s.rateShown(); ++frame) {
    hand.beforeFrame(s.world);
    s.frames(1);
  }
  EXPECT_FALSE(s.rateShown());
  // The -11 proves the prompt went through its decline button and was not simply hidden.
  EXPECT_EQ(s.store.getInt("canshowrateus", 0), -11);
}

TEST(UpdateNotice, ShowsAtTheEndOfTheLoadingScreenOnlyWhenAnUpdateWasAnnounced) {
  PromptsScene s;
  s.online().showupdatepopup();
  // Asking for the popup is not enough: isUpdateaviable has to be set first.
  EXPECT_FALSE(PromptsScene::shown(s.online().Updatepanel));

  s.online().isUpdateaviable = true;
  s.online().showupdatepopup();
  ASSERT_TRUE(PromptsScene::shown(s.online().Updatepanel));
  s.press("btnupdate");
  EXPECT_EQ(s.urls.opened(), std::vector<std::string>{kStorePageOnTheWeb});
  // The update button opens the store but leaves the notice up, so it still has to be closed by
  // its own button.
  s.press("btncloseupdate");
  EXPECT_FALSE(PromptsScene::shown(s.online().Updatepanel));
}

TEST(UpdateNotice, ComesWhenTheConfigurationAnnouncesAVersionAboveThisBuild) {
  // Version 8 brings no notice and 9 does, so an announced version equal to this build's stays
  // quiet.
  for (const int version : {8, 9}) {
    SCOPED_TRACE(version);
    // Scripted before the scene exists, since the scene's constructor already runs frames in which
    // the request may go out. Being declared first, the client also outlives the world that points
    // at it.
    vq::ScriptedHttp http;
    http.reply(kConfigUrl,
               vq::ScriptedHttp::answer(200, R"({"game_settings":[{"app_version":)" + std::to_string(version) +
                                                 R"(,"update_message":"Velquor 9 is out!"}]})"));
    PromptsScene s(&http);
    // Gives the answer time to arrive and be read before loading ends, which is when the notice is
    // decided.
    s.frames(3);
    s.menus().skipLoading();
    EXPECT_EQ(PromptsScene::shown(s.online().Updatepanel), version == 9);
    if (version == 9) {
      EXPECT_EQ(s.online().updateMessage->text, "Velquor 9 is out!");
    }
  }
}

TEST(Consent, TheTwoStepsOfThePrivacyPanelRecordTheAcceptance) {
  PromptsScene s;
  // Stopped on purpose, so that the time scale of 1 checked at the end can only come from going
  // through the consent.
  s.world.time().setTimeScale(0.0f);
  s.menus().cliconthesetting();
  s.press("btnprivacyinsetting");
  ASSERT_TRUE(PromptsScene::shown(s.menus().gdbrpopup));
  s.press("btnshowppgdpr");
  ASSERT_TRUE(PromptsScene::shown(s.menus().ppgdpr));
  EXPECT_EQ(velquor::shownButton(s.world, "btnok2"), nullptr) << "OK comes with the first accept";

  s.press("btnprivacy");
  ASSERT_EQ(s.urls.opened().size(), 1u);
  EXPECT_EQ(s.urls.opened()[0], "https://velquor.game/privacy");

  // Brings up the OK button; pressing that is what closes the panel.
  s.press("btnaccept1");
  s.press("btnok2");
  EXPECT_FALSE(PromptsScene::shown(s.menus().ppgdpr));
  EXPECT_EQ(s.store.getInt("firstStartgdbr", 0), 1);
  EXPECT_EQ(s.world.time().timeScale(), 1.0f);
}

TEST(Consent, AcceptStartsTheAdvertisingOnlyWhenTheConfigurationHasIt) {
  for (const bool canshowads : {false, true}) {
    SCOPED_TRACE(canshowads);
    PromptsScene s;
    vq::ScriptedAds ads;
    s.world.services().ads = &ads;
    s.online().data.canshowads = canshowads;
    s.menus().cliconthesetting();
    s.press("btnprivacyinsetting");
    // The one-step accept on the first panel. It records the consent in both cases; only the start
    // of advertising depends on canshowads.
    s.press("btngdpraccept");
    EXPECT_FALSE(PromptsScene::shown(s.menus().gdbrpopup));
    EXPECT_EQ(s.store.getInt("firstStartgdbr", 0), 1);
    EXPECT_EQ(ads.initialized(), canshowads);
    // The ads are declared after the scene and so destroyed before it; clearing the pointer keeps
    // the world from holding a dead one while it is torn down.
    s.world.services().ads = nullptr;
  }
}

// Log lines and trace events of what the opener is asked, one address at a time.
struct Asked {
  bool ok;
  std::vector<std::string> logged;
  // The "ev" array of the one trace frame that ask writes.
  nlohmann::json events;
};

Asked ask(vq::UrlOpener& opener, const std::string& url) {
  vq::World world;
  std::ostringstream out;
  vq::Trace trace(out);
  opener.setTrace(&trace);
  // Collecting is on only around the open call, so the lines counted are the opener's own.
  vq::logsink::setCollecting(true);
  const bool ok = opener.open(url);
  std::vector<std::string> logged = vq::logsink::takeCollected();
  vq::logsink::setCollecting(false);
  // Ending the frame is what writes it to the stream as JSON; parsing any earlier would find no
  // complete line.
  trace.endFrame(world);
  // The trace is local to this function while the opener lives on in the caller, so it must not
  // keep the pointer.
  opener.setTrace(nullptr);
  return {ok, logged, nlohmann::json::parse(out.str())["ev"]};
}

TEST(UrlOpener, OpensWebPagesAndTheStorePageAndRefusesTheRestWithOneLogLine) {
  struct Case {
    std::string url;
    std::optional<std::string> handedOn;
  };
  // Schemes match in any case and the address is handed on exactly as written, capitals included.
  // A store details link turns into its web page, while a store search is refused. So are an
  // address with nothing after the scheme, one with a leading space, and one with a line break
  // inside.
  const Case cases[] = {
      {"http://velquor.game/news", "http://velquor.game/news"},
      {"https://velquor.game/a?b=1&c=2#d", "https://velquor.game/a?b=1&c=2#d"},
      {"HTTPS://velquor.game/", "HTTPS://velquor.game/"},
      {"market://details?id=com.velquor.game", kStorePageOnTheWeb},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"market://search?q=runner", std::nullopt},
      {"ftp://velquor.game/file", std::nullopt},
      {"https://", std::nullopt},
      {"", std::nullopt},
      {"velquor.game", std::nullopt},
      {" https://velquor.game/", std::nullopt},
      {"https://velquor.game/\n--new-window", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    vq::RecordingUrlOpener opener;
    const Asked asked = ask(opener, c.url);
    EXPECT_EQ(asked.ok, c.handedOn.has_value());
    EXPECT_EQ(opener.opened(), c.handedOn ? std::vector<std::string>{*c.handedOn} : std::vector<std::string>{});
    EXPECT_EQ(asked.logged.size(), c.handedOn ? 0u : 1u);
    ASSERT_EQ(asked.events.size(), 1u);
    // The event carries the address that was asked for, even where another was handed on: the
    // market link is traced as itself, not as the web page.
    EXPECT_EQ(asked.events[0], (nlohmann::json{{"ev", "openurl"}, {"url", c.url}, {"ok", asked.ok}}));
  }
}

// A stand-in for xdg-open that writes how many arguments it was given, and each, to a file.
class ArgumentsWriter {
 public:
  ArgumentsWriter() {
    std::ofstream script(program());
    // Writes the argument count and then each argument on its own line. An address passed whole
    // gives "1" and the address; one split at its spaces would give a higher count and more lines.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << output().string() << "'\n";
    // Closed before it is run: the text has to be flushed to disk, and Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
  }
  std::filesystem::path program() const { return dir / "opener"; }
  std::filesystem::path output() const { return dir / "arguments"; }

  testsupport::TempDir dir;
};

TEST(XdgUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  // Spaces, quotes, semicolons and substitutions: a shell in between would split these addresses
  // or run the touch commands in them.
  const std::string tricky[] = {
      "https://velquor.game/a b c",
      "https://velquor.game/\"quoted\"/'single'",
      "https://velquor.game/;touch PWNED;",
      "https://velquor.game/$(touch PWNED)`touch PWNED`|&>x",
  };
  for (const std::string& url : tricky) {
    SCOPED_TRACE(url);
    ArgumentsWriter writer;
    vq::XdgUrlOpener opener(writer.program().string());
    ASSERT_TRUE(opener.open(url));
    int status = 0;
    // The child runs on its own after open returns, so its file can be read only once it has
    // ended.
    ASSERT_EQ(waitpid(opener.lastChild(), &status, 0), opener.lastChild());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::readFile(writer.output()), "1\n" + url + "\n");
    // The name is relative, so a touch that did run would leave its file in the working directory
    // the child shares with this test.
    EXPECT_FALSE(std::filesystem::exists("PWNED"));
  }
}

TEST(XdgUrlOpener, GivesTheStoreItsWebPageAndStartsNothingForARefusedAddress) {
  ArgumentsWriter writer;
  vq::XdgUrlOpener opener(writer.program().string());
  ASSERT_TRUE(opener.open("market://details?id=com.velquor.game"));
  waitpid(opener.lastChild(), nullptr, 0);
  EXPECT_EQ(testsupport::readFile(writer.output()), std::string("1\n") + kStorePageOnTheWeb + "\n");

  // Removed so that the check at the end can only find a file written by a second start.
  std::filesystem::remove(writer.output());
  const pid_t before = opener.lastChild();
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  // An unchanged child id shows that the refusal came before any process was started.
  EXPECT_EQ(opener.lastChild(), before);
  EXPECT_FALSE(std::filesystem::exists(writer.output()));
}

TEST(XdgUrlOpener, AMissingProgramFailsWithOneLogLine) {
  testsupport::TempDir dir;
  vq::XdgUrlOpener opener((dir / "no-such-opener").string());
  const Asked asked = ask(opener, "https://velquor.game/");
  // The failed start has to come back from open itself, not only as the exit status of a child
  // nobody waits for.
  EXPECT_FALSE(asked.ok);
  EXPECT_EQ(asked.logged.size(), 1u);
  EXPECT_EQ(asked.events[0]["ok"], false);
}

}  // namespace
