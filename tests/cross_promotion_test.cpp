// The cross-promotion: the banner list read from its document and the promoted-app text
// file read line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Log.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/ConfigAddresses.h"
#include "online/GetmyJson.h"
#include "online/WebTextFileChecker.h"
#include "online/WebTextFileLines.h"
#include "online/mbannersdtatajson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/ScriptedHttp.h"
#include "platform/url/RecordingUrlOpener.h"
#include "scene/mainlv.h"
#include "support/LoopbackServer.h"
#include "support/PhysicsWorld.h"
#include "ui/UImanager.h"

namespace {

// Two steps up from this source file lead out of tests/, and the corpus lies in fuzz/corpus beside
// it. The path comes from __FILE__, so it is absolute only if the compiler was given an absolute
// path.
std::filesystem::path corpus(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / name;
}

// Binary mode keeps the bytes as they are, "\r\n" included, which the line-splitting replay
// depends on. A file that does not open reads as an empty string, not as an error.
std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first entry carries a key that differs from title_banner_myads only in case and one that is
// unknown. Neither may fail the reading or overwrite the title. The second entry has a link alone,
// so the rest must keep its defaults.
TEST(BannerList, EntriesAreReadByTheirExactNamesInOrder) {
  std::vector<mbannersdtatajson> list;
  std::string error;
  ASSERT_TRUE(readBannerList(R"([
      {"show_title_myads": true, "title_banner_myads": "Sky Hop", "link_banner_myads": "https://a",
       "urlimage_banner_myads": "https://a.png", "Title_Banner_Myads": "other case", "extra": [1]},
      {"link_banner_myads": "https://b"}])",
                             list, error))
      << error;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].show_title_myads);
  EXPECT_EQ(list[0].title_banner_myads, "Sky Hop");
  EXPECT_EQ(list[0].link_banner_myads, "https://a");
  EXPECT_EQ(list[0].urlimage_banner_myads, "https://a.png");
  EXPECT_FALSE(list[1].show_title_myads);
  EXPECT_EQ(list[1].title_banner_myads, "");
  EXPECT_EQ(list[1].link_banner_myads, "https://b");
  // Reading the list fetches no picture: the icon stays null even for an entry that names an image
  // address.
  EXPECT_EQ(list[0].mbannersIcon, nullptr);
}

// The text is wrapped as {"data": text}: what does not make a list there fails whole and
// leaves the previous list alone.
TEST(BannerList, ABadDocumentLeavesTheListAsItWas) {
  // Each text fails for its own reason: not JSON, an object where the list belongs, an unclosed
  // list, a value of the wrong type, an entry that is no object. "[{}, null]" has a good first
  // entry, so a list filled as it is read would show. "[]} {" becomes {"data": []} {} once
  // wrapped, a whole document followed by a second one, and must be refused too.
  const char* documents[] = {
      "",
      "<html>404</html>",
      R"({"data": []})",
      R"([{"title_banner_myads": "x"})",
      R"([{"show_title_myads": "true"}])",
      R"([{"link_banner_myads": 7}])",
      "[1]",
      "[{}, null]",
      "[]} {",
  };
  for (const char* doc : documents) {
    // The list starts with one marked entry, so clearing it, appending to it and overwriting it
    // would each be noticed.
    std::vector<mbannersdtatajson> list(1);
    list[0].title_banner_myads = "kept";
    std::string error;
    EXPECT_FALSE(readBannerList(doc, list, error)) << doc;
    ASSERT_EQ(list.size(), 1u) << doc;
    EXPECT_EQ(list[0].title_banner_myads, "kept") << doc;
    EXPECT_FALSE(error.empty()) << doc;
    // The message has to be free of line breaks because a fault of the banner list is expected to
    // take a single line of the log.
    EXPECT_EQ(error.find('\n'), std::string::npos) << doc;
  }
}

// Each corpus document may read or fail, but a failure must leave the one-entry list at its size
// and give a message. The directory is asserted first, as iterating over a missing one would
// throw.
TEST(BannerList, TheFuzzCorpusReplays) {
  ASSERT_TRUE(std::filesystem::is_directory(corpus("banner_list")));
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus("banner_list"))) {
    std::vector<mbannersdtatajson> list(1);
    std::string error;
    if (readBannerList(contents(entry.path()), list, error)) {
      ++read;
    } else {
      EXPECT_EQ(list.size(), 1u) << entry.path();
      EXPECT_FALSE(error.empty()) << entry.path();
    }
  }
  // Without this count the replay would also pass on an empty directory or with a reader that
  // refuses everything.
  EXPECT_GT(read, 0) << "the corpus holds documents that read";
}

// A text with n breaks gives n + 1 lines, so the empty text is one empty line and a closing break
// adds an empty last line. "\r\n" counts as one break but "\n\r" as two, which is why "a\n\rb" has
// an empty line in the middle.
TEST(TextFile, LinesSplitAtEveryKindOfBreak) {
  struct Case {
    const char* text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"0", {"0"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\rb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
}

// The text has ten lines for nine fields: the tenth is dropped and the result is still true. Each
// value is different where the field allows it, so that two swapped fields would show.
TEST(TextFile, NineLinesFillTheFieldsInOrder) {
  WebTextFileLines f;
  ASSERT_TRUE(assignTextFileLines("img\r\napp\r\ntrue\r\nb\r\nf\r\nv\r\nfalse\r\ntrue\r\noff\r\nignored", f));
  EXPECT_EQ(f.imgLink, "img");
  EXPECT_EQ(f.appLink, "app");
  EXPECT_EQ(f.myicongo, "true");
  EXPECT_EQ(f.banercode, "b");
  EXPECT_EQ(f.fulladscode, "f");
  EXPECT_EQ(f.videoadscode, "v");
  EXPECT_EQ(f.myrateusbtn, "false");
  EXPECT_EQ(f.mydowanloadadsapp, "true");
  EXPECT_EQ(f.onoffadmob, "off");
}

// A short file stops at its first missing line: the later fields keep their values.
TEST(TextFile, AShortFileSetsOnlyTheLinesItHas) {
  // Two fields past the end of the short text are filled beforehand, the third and the ninth. If
  // missing lines were assigned as empty strings, these old values would be lost.
  WebTextFileLines f;
  f.myicongo = "old icon";
  f.onoffadmob = "old switch";
  // False means fewer than nine lines, not that nothing was assigned: the two lines present are
  // already in their fields.
  EXPECT_FALSE(assignTextFileLines("img\napp", f));
  EXPECT_EQ(f.imgLink, "img");
  EXPECT_EQ(f.appLink, "app");
  EXPECT_EQ(f.myicongo, "old icon");
  EXPECT_EQ(f.onoffadmob, "old switch");
}

TEST(TextFile, TheFuzzCorpusReplays) {
  ASSERT_TRUE(std::filesystem::is_directory(corpus("text_file")));
  int whole = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus("text_file"))) {
    const std::string text = contents(entry.path());
    WebTextFileLines f;
    const bool all = assignTextFileLines(text, f);
    // The result must agree with the splitter's own count: true for nine lines or more, false
    // below. Empty lines count as lines, so nine empty ones are a whole file.
    EXPECT_EQ(all, splitTextLines(text).size() >= 9) << entry.path();
    // The bool adds 1 for each whole file, so that the check after the loop can tell a replay that
    // never met one.
    whole += all;
  }
  EXPECT_GT(whole, 0) << "the corpus holds files of nine lines";
}

// The controller is given the first address and the backup. The banner list's own address reaches
// it only through the configuration's dropbox_adsapisharelink.
constexpr const char* kConfigUrl = "http://config.test/velquor.json";
constexpr const char* kBannersUrl = "http://config.test/banners.json";
constexpr const char* kBannersBackup = "http://backup.test/banners.json";

std::string bannerList() {
  std::string list = "[";
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    if (k > 1) list += ",";
    list += R"({"show_title_myads": )" + std::string(k == 3 ? "false" : "true") + R"(, "title_banner_myads": "Game )" +
            n + R"(", "link_banner_myads": "https://games.test/)" + n +
            R"(", "urlimage_banner_myads": "http://icons.test/)" + n + R"(.png"})";
  }
  return list + "]";
}

// The online controller with two banner containers, their panels hidden, and a button
// template of an icon and a title; its configuration asks for the banner list.
class BannerScene {
 public:
  // Registers the scene but does not load it, so a test can script the replies for the banner list
  // and the icons before start() sets the requests going.
  explicit BannerScene(bool publisherAds = true) {
    world.services().prefs = &store;
    world.services().urls = &urls;
    world.services().http = &http;
    http.reply(kConfigUrl,
               vq::ScriptedHttp::answer(200, std::string(R"({"game_settings": [{"is_pub_inapp": )") +
                                                 (publisherAds ? "true" : "false") +
                                                 R"(, "dropbox_adsapisharelink": ")" + kBannersUrl + R"("}]})"));
    world.addScene("banners", [](vq::World& scene) {
      vq::SceneObject& root = scene.create("GetmyJson");
      GetmyJson& online = root.add<GetmyJson>();
      online.json_URL = kConfigUrl;
      online.Banners_jsonUrlbackup = kBannersBackup;
      // The order of the children matters to the tests: on each button made from this template
      // they read child 0 as the icon and child 1 as the title.
      vq::SceneObject& button = scene.createTemplate("btnbanner");
      button.add<vq::Button>();
      scene.create("icon", &button).add<vq::Image>();
      scene.create("title", &button).add<vq::Label>();
      online.buttonTemplate = &button;
      for (const char* name : {"bannerpanel", "bannerpanelshop"}) {
        vq::SceneObject& panel = scene.create(name);
        // The panels begin hidden, so finding them shown later proves that the controller opened
        // them.
        panel.setActive(false);
        online.mbannercontent.emplace_back(&scene.create("content", &panel));
      }
      // Each panel is taken as the parent of its own content object, which keeps panel i and
      // container i paired: 0 for "bannerpanel", 1 for "bannerpanelshop".
      online.bannerpanel = online.mbannercontent[0]->parent();
      online.bannerpanelshop = online.mbannercontent[1]->parent();
    });
  }
  // The requests follow one another, configuration, banner list, icons, and eight frames are
  // enough for the scripted replies to arrive and the buttons to be drawn.
  void start() {
    world.loadSceneNow("banners");
    frames(8);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.frame(1.0f / 60.0f);
  }
  GetmyJson& online() { return *world.instance<GetmyJson>(); }
  // The span only views the container's children. Take it after the frames that draw the buttons,
  // and do not keep it over a change of the container.
  std::span<vq::SceneObject* const> buttons(int container) { return online().mbannercontent[container]->children(); }
  // True needs both panels active along with everything above them. False therefore says only that
  // at least one of them is hidden.
  bool panelsShown() {
    return online().bannerpanel->activeInHierarchy() && online().bannerpanelshop->activeInHierarchy();
  }

  // The world holds plain pointers to the store, the opener and the client. It is declared last so
  // that it is destroyed first, while they still exist.
  vq::MemoryPreferenceStore store;
  vq::RecordingUrlOpener urls;
  vq::ScriptedHttp http;
  vq::World world;
};

// Icons 1 and 3 arrive and icon 2 fails with 404. The failed one must cost only its picture: its
// button still has its title and its link, in both containers.
TEST(Banners, ThreeEntriesInTwoContainersMakeSixButtonsThatOpenTheirLinks) {
  BannerScene s;
  s.http.reply(kBannersUrl, vq::ScriptedHttp::answer(200, bannerList()));
  auto picture = std::make_shared<vq::Picture>();
  s.http.replyImage("http://icons.test/1.png", vq::ScriptedHttp::answerImage(200, picture));
  s.http.replyImage("http://icons.test/2.png", vq::ScriptedHttp::answerImage(404));
  s.http.replyImage("http://icons.test/3.png", vq::ScriptedHttp::answerImage(200, picture), 3);
  s.start();

  ASSERT_TRUE(s.panelsShown());
  for (int container : {0, 1}) {
    SCOPED_TRACE(container);
    const auto buttons = s.buttons(container);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->children()[0]->get<vq::Image>()->picture, picture);
    EXPECT_EQ(buttons[1]->children()[0]->get<vq::Image>()->picture, nullptr) << "a failed icon, still a button";
    EXPECT_EQ(buttons[1]->children()[1]->get<vq::Label>()->text, "Game 2");
    EXPECT_TRUE(buttons[1]->children()[1]->activeSelf());
    EXPECT_FALSE(buttons[2]->children()[1]->activeSelf()) << "no title asked for";
    // The second button is pressed once in each container, hence the same link twice in the
    // opener's record below.
    buttons[1]->get<vq::Button>()->click();
  }
  EXPECT_EQ(s.urls.opened(), (std::vector<std::string>{"https://games.test/2", "https://games.test/2"}));
}

// A failed primary tries the fallback, whose list is kept, but nothing is drawn this run;
// a bad list or no publisher switch draws nothing either.
TEST(Banners, NothingIsDrawnWithoutAGoodListFromThePrimaryAddress) {
  // `kept` is how many entries the controller holds afterwards, which is not the same as what it
  // draws: the fallback row keeps three and still draws none.
  struct Case {
    const char* name;
    bool publisherAds;
    vq::HttpText primary;
    size_t kept;
  };
  // Only the failed request turns to the backup. "garbage" is answered with 200, so it keeps 0
  // entries although the backup has a good list, and "switched off" keeps 0 although the primary
  // has one.
  const Case cases[] = {
      {"fallback", true, vq::ScriptedHttp::answer(500), 3},
      {"garbage", true, vq::ScriptedHttp::answer(200, "<html>"), 0},
      {"switched off", false, vq::ScriptedHttp::answer(200, bannerList()), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BannerScene s(c.publisherAds);
    s.http.reply(kBannersUrl, c.primary);
    s.http.reply(kBannersBackup, vq::ScriptedHttp::answer(200, bannerList()));
    s.start();
    EXPECT_EQ(s.online().Allmbannersgame.size(), c.kept);
    EXPECT_FALSE(s.panelsShown());
    EXPECT_TRUE(s.buttons(0).empty());
    // No icon may be asked for either: a list that is not drawn must not cost requests for its
    // pictures.
    EXPECT_TRUE(std::none_of(s.http.requested().begin(), s.http.requested().end(),
                             [](const std::string& url) { return url.find("icons.test") != std::string::npos; }));
  }
}

// The log's lines while it lives.
class CollectedLog {
 public:
  // Lines collected before this object was made are taken and dropped, so a test counts only its
  // own. The destructor turns collecting off again for the tests that follow.
  CollectedLog() {
    vq::logsink::setCollecting(true);
    vq::logsink::takeCollected();
  }
  ~CollectedLog() { vq::logsink::setCollecting(false); }
  std::vector<std::string> lines() { return vq::logsink::takeCollected(); }
};

// A fault of the banner list or of an icon costs one line of the log, which says what
// failed: the fallback's part in the primary's line.
TEST(Banners, EachFaultIsOneLineOfTheLog) {
  // The line must begin with said[0] and contain each of the other parts. The reasons in between
  // are left open, so their wording may change without breaking the test.
  struct Case {
    const char* name;
    vq::HttpText primary;
    std::optional<vq::HttpText> backup;  // none: unreachable
    std::vector<std::string> said;
    bool triesFallback = true;
  };
  const std::string primary = std::string("Error .. ") + kBannersUrl + ": ";
  const std::string fallback = std::string("; fallback ") + kBannersBackup + ": ";
  // The first three rows fail the primary's request and so try the backup. "a malformed list" is
  // answered with 200, and its good backup must stay unasked. In "an icon" the list is fine and
  // the one fault is the picture's.
  const Case cases[] = {
      {"both unreachable", vq::ScriptedHttp::networkError(), std::nullopt, {primary, fallback}},
      {"the fallback used",
       vq::ScriptedHttp::answer(500),
       vq::ScriptedHttp::answer(200, bannerList()),
       {primary, fallback + "its list kept, not drawn this run"}},
      {"the fallback malformed",
       vq::ScriptedHttp::answer(404),
       vq::ScriptedHttp::answer(200, "[{"),
       {primary, fallback}},
      {"a malformed list",
       vq::ScriptedHttp::answer(200, "{\"data\": 1}"),
       vq::ScriptedHttp::answer(200, bannerList()),
       {primary},
       false},
      {"an icon",
       vq::ScriptedHttp::answer(200, bannerList()),
       std::nullopt,
       {"Error .. http://icons.test/2.png: "},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Collecting starts before the scene exists, and as the later declaration the scene is
    // destroyed first, so the log covers the scene's whole life.
    CollectedLog log;
    BannerScene s;
    s.http.reply(kBannersUrl, c.primary);
    if (c.backup) s.http.reply(kBannersBackup, *c.backup);
    auto picture = std::make_shared<vq::Picture>();
    for (const char* icon : {"http://icons.test/1.png", "http://icons.test/3.png"})
      s.http.replyImage(icon, vq::ScriptedHttp::answerImage(200, picture));
    // Icon 2 fails in every row, but icons are asked for only when a list is drawn. It therefore
    // adds a line in the last row alone, and the count of one holds for the others as well.
    s.http.replyImage("http://icons.test/2.png", vq::ScriptedHttp::answerImage(404));
    s.start();
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the line without scanning the rest.
    EXPECT_EQ(lines[0].rfind(c.said[0], 0), 0u) << lines[0];
    for (const std::string& part : c.said) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    // Exactly one request to the backup, or none: a second try would fail the test just as a
    // missing one would.
    EXPECT_EQ(std::ranges::count(s.http.requested(), std::string(kBannersBackup)), c.triesFallback ? 1 : 0);
  }
}

constexpr const char* kTextFileUrl = "http://config.test/promoted.txt";
constexpr const char* kPictureUrl = "http://config.test/promoted.png";

// The checker on "callADS" with the main menu's layout moved aside, the rate button and the
// promoted icon hidden, and the promoted picture "imgads".
struct TextFileScene {
  // Unlike BannerScene this one loads and runs its frames in the constructor, so the file's reply
  // has to be passed in and a test sees the finished state. `picture` has its initializer in the
  // class and is ready before this body scripts it as an answer.
  explicit TextFileScene(vq::HttpText file) {
    world.services().prefs = &store;
    world.services().urls = &urls;
    world.services().http = &http;
    http.reply(kTextFileUrl, std::move(file));
    http.replyImage(kPictureUrl, vq::ScriptedHttp::answerImage(200, picture));
    world.addScene("promoted", [](vq::World& scene) {
      scene.create("GetmyJson").add<GetmyJson>();
      WebTextFileChecker& checker = scene.create("callADS").add<WebTextFileChecker>();
      checker.txtFileLink = kTextFileUrl;
      vq::SceneObject& layout = scene.create("maingui");
      // The layout starts 200 below its place, so that layoutAtZero() is true only after the
      // checker has moved it.
      layout.setLocalPosition(vq::Vec3(0.0f, -200.0f, 0.0f));
      checker.maingui = &layout;
      // Both objects have the same name, so a search by name could not tell them apart. The tests
      // reach them through the checker's own references.
      for (vq::ObjectRef* hidden : {&checker.botnrateus, &checker.showicon}) {
        vq::SceneObject& o = scene.create("hidden");
        o.setActive(false);
        *hidden = &o;
      }
      // The checker gets no reference to this object from the scene. The tests find it by the name
      // "imgads", which is also how a replacement made later can take its place.
      vq::SceneObject& image = scene.create("imgads");
      image.add<vq::Image>();
      image.add<GoToUrl>();
    });
    world.loadSceneNow("promoted");
    for (int i = 0; i < 8; ++i) world.frame(1.0f / 60.0f);
  }
  WebTextFileChecker& checker() { return *world.find("callADS")->get<WebTextFileChecker>(); }
  bool layoutAtZero() { return checker().maingui->localPosition() == vq::Vec3(0.0f); }

  // The world comes last among the members, so it goes first and never outlives the services it
  // points to.
  std::shared_ptr<vq::Picture> picture = std::make_shared<vq::Picture>();
  vq::MemoryPreferenceStore store;
  vq::RecordingUrlOpener urls;
  vq::ScriptedHttp http;
  vq::World world;
};

// Gives nine lines when `units` holds exactly two line breaks, as "b1\nf1\nv1" does. With more or
// fewer the last three values would land in other fields. The closing "false" is the advertising
// switch.
std::string textFile(const std::string& units) {
  return std::string(kPictureUrl) + "\nhttps://games.test/promoted\ntrue\n" + units + "\ntrue\nyes\nfalse";
}

// Follows one good file all the way: its values go to the store, its two "true" switches show the
// hidden objects, its picture reaches "imgads" and its link is what that image opens.
TEST(PromotedApp, AFullFileStoresItsSwitchesShowsThePictureAndOpensTheApp) {
  TextFileScene s(vq::ScriptedHttp::answer(200, textFile("b1\nf1\nv1")));
  WebTextFileChecker& c = s.checker();
  EXPECT_FALSE(c.errorYes);
  EXPECT_EQ(s.store.getString("banercode", ""), "b1");
  EXPECT_EQ(s.store.getString("videoadscode", ""), "v1");
  EXPECT_EQ(s.store.getString("mydowanloadadsapp", ""), "yes");
  EXPECT_EQ(s.store.getString("onoffadmob", ""), "false");
  EXPECT_TRUE(c.botnrateus->activeSelf());
  EXPECT_TRUE(c.showicon->activeSelf());
  EXPECT_TRUE(s.layoutAtZero()) << "advertising switched off";
  EXPECT_TRUE(c.imageChnagedSuccessfully);
  // The pointers are compared, so the image must hold the very picture that was answered.
  EXPECT_EQ(s.world.find("imgads")->get<vq::Image>()->picture, s.picture);

  s.world.find("imgads")->get<GoToUrl>()->goToGamePage();
  EXPECT_EQ(s.urls.opened(), std::vector<std::string>{"https://games.test/promoted"});
}

// "0", an error and a short file store nothing; empty units move the layout but store
// only the last three switches.
TEST(PromotedApp, WhatTheFileLacksIsNeitherStoredNorShown) {
  // `error` and `layoutAtZero` are separate because they do not go together: the file without
  // units is no error and yet moves the layout.
  struct Case {
    const char* name;
    vq::HttpText file;
    bool error;
    bool layoutAtZero;
    bool storesSwitches;
  };
  // "short" has three lines, an empty one, "b" and "true", so it is no error but leaves the layout
  // where it was. "no units" has all nine: an empty picture address, the link, "true", three empty
  // units, then "true", "yes" and "true". Its advertising switch is on, so here it is the empty
  // units that move the layout.
  const Case cases[] = {
      {"zero", vq::ScriptedHttp::answer(200, "0"), true, true, false},
      {"server error", vq::ScriptedHttp::answer(500), true, true, false},
      {"short", vq::ScriptedHttp::answer(200, "\nb\ntrue"), false, false, false},
      {"no units", vq::ScriptedHttp::answer(200, "\nhttps://games.test/p\ntrue\n\n\n\ntrue\nyes\ntrue"), false, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFileScene s(c.file);
    EXPECT_EQ(s.checker().errorYes, c.error);
    EXPECT_EQ(s.layoutAtZero(), c.layoutAtZero);
    // hasKey tells a key that was never written from one stored with an empty value, which
    // getString with an empty default could not.
    EXPECT_FALSE(s.store.hasKey("banercode"));
    EXPECT_FALSE(s.store.hasKey("videoadscode"));
    // One of the last three switches stands for all of them here.
    EXPECT_EQ(s.store.hasKey("myrateusbtn"), c.storesSwitches);
    EXPECT_FALSE(s.checker().imageChnagedSuccessfully);
    // The icon stays hidden even in the two rows whose third line is "true". Both have an empty
    // first line, so there is no picture to show.
    EXPECT_FALSE(s.checker().showicon->activeSelf());
  }
}

// An "imgads" made after the picture was applied, in place of the first, gets it too when
// it carries fixGetAd; without it the checker, done, hands out nothing more.
TEST(PromotedApp, AnImageMadeLaterGetsThePictureThroughFixGetAd) {
  // The two runs differ only in the fixGetAd component, so a picture on the later image can come
  // from nowhere else.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    TextFileScene s(vq::ScriptedHttp::answer(200, textFile("b1\nf1\nv1")));
    ASSERT_TRUE(s.checker().imageChnagedSuccessfully);
    // The first image is destroyed and a frame is run before its namesake is made, so the removal
    // and the creation do not fall into the same frame.
    s.world.destroy(*s.world.find("imgads"));
    s.world.frame(1.0f / 60.0f);
    vq::SceneObject& later = s.world.create("imgads");
    vq::Image& image = later.add<vq::Image>();
    later.add<GoToUrl>();
    if (fix) later.add<fixGetAd>();
    for (int i = 0; i < 3; ++i) s.world.frame(1.0f / 60.0f);
    EXPECT_EQ(image.picture, fix ? s.picture : nullptr);
  }
}

// The game's scene over the scripted client, with the promoted app's file at its address
// when one is given; no configuration.
struct PromotedScene {
  // The first two addresses are empty and only the text file's is passed on, so a request seen
  // here belongs to the promoted app. The services and addresses are set before the scene loads,
  // since that is when its objects begin to use them.
  explicit PromotedScene(const std::string& textFileLink) {
    store.setInt("hd", 1);
    w.world.services().prefs = &store;
    w.world.services().urls = &urls;
    w.world.services().http = &http;
    w.world.context<ConfigAddresses>() = {"", "", textFileLink};
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
  }
  // Gives up after 600 frames. A failed ASSERT leaves only this function, so callers wrap the call
  // in ASSERT_NO_FATAL_FAILURE to stop as well.
  void toMainMenu() {
    const vq::SceneObject& menu = *menus().panelmain.get();
    for (int i = 0; i < 600 && !menu.activeInHierarchy(); ++i) w.frames(1);
    ASSERT_TRUE(menu.activeInHierarchy());
  }
  UImanager& menus() { return *w.world.instance<UImanager>(); }
  // Shown or hidden, on the main menu.
  vq::SceneObject& onMenu(const char* name) { return *menus().panelmain->findChild(name); }
  bool shows(const char* name) { return onMenu(name).activeInHierarchy(); }
  // Presses as a player could: a button that is missing, hidden or disabled fails the test instead
  // of being clicked. The frame afterwards lets the click take effect. A failure returns from here
  // only, and the calling test goes on.
  void press(const char* name) {
    const vq::SceneObject* o = w.world.find(name);
    vq::Button* b = o ? o->get<vq::Button>() : nullptr;
    ASSERT_TRUE(b && b->isActiveAndEnabled()) << name;
    b->click();
    w.frames(1);
  }

  vq::MemoryPreferenceStore store;
  vq::RecordingUrlOpener urls;
  vq::ScriptedHttp http;
  testsupport::PhysicsWorld w;
};

// A whole file of nine lines with `icon` as the third and `rate` as the seventh. The units are
// filled in and the last line leaves advertising on.
std::string switchesFile(const char* icon, const char* rate) {
  return std::string(kPictureUrl) + "\nhttps://games.test/promoted\n" + icon + "\nb\nf\nv\n" + rate + "\nyes\ntrue";
}

// The file's switches show the main menu's promoted-app and rate buttons; the first opens
// the promoted app's panel with its picture, whose button and picture open the app, the
// second the rate prompt. Without an address nothing is asked and neither shows.
TEST(PromotedApp, TheMainMenusButtonsShowAsTheFileSays) {
  struct Case {
    const char* name;
    const char* link;
    const char* icon;
    const char* rate;
  };
  // "no" and "false" must both hide the icon: the expectations below count only the exact word
  // "true". The last row has both switches on but no address, so the scripted file must never be
  // reached.
  for (const Case& c : {Case{"both", kTextFileUrl, "true", "true"}, Case{"rate only", kTextFileUrl, "no", "true"},
                        Case{"neither", kTextFileUrl, "false", "false"}, Case{"no address", "", "true", "true"}}) {
    SCOPED_TRACE(c.name);
    PromotedScene s(c.link);
    auto picture = std::make_shared<vq::Picture>();
    s.http.reply(kTextFileUrl, vq::ScriptedHttp::answer(200, switchesFile(c.icon, c.rate)));
    s.http.replyImage(kPictureUrl, vq::ScriptedHttp::answerImage(200, picture));
    ASSERT_NO_FATAL_FAILURE(s.toMainMenu());
    const bool asked = *c.link != 0;
    // The configuration's addresses are empty in this scene, so without a text file address the
    // client must see no request at all.
    EXPECT_EQ(s.http.requested().empty(), !asked);
    EXPECT_EQ(s.shows("showicon"), asked && std::string(c.icon) == "true");
    EXPECT_EQ(s.shows("botnrateus"), asked && std::string(c.rate) == "true");
    if (s.shows("botnrateus")) {
      s.press("botnrateus");
      EXPECT_TRUE(s.menus().prateus->activeSelf());
      // The prompt is closed again before the promoted app's panel is opened, so that each is
      // tried by itself.
      s.press("btncloseprateus");
    }
    if (!s.shows("showicon")) continue;
    s.press("showicon");
    ASSERT_TRUE(s.menus().appads->activeSelf());
    const vq::Image& shown = *s.w.world.find("imgads")->get<vq::Image>();
    EXPECT_EQ(shown.picture, picture);
    EXPECT_EQ(shown.colour, vq::Colour(1.0f)) << "the picture as it is";
    // The panel's button and the picture are two separate ways to the app. Each is pressed once,
    // so the link must be recorded twice.
    s.press("btngetappads");
    s.press("imgads");
    EXPECT_EQ(s.urls.opened(),
              (std::vector<std::string>{"https://games.test/promoted", "https://games.test/promoted"}));
    s.press("btncloseappads");
    EXPECT_FALSE(s.menus().appads->activeSelf());
  }
}

// Where the widgets of `layer` (its children) overlap one of `ours`, on that screen; each of
// ours is checked to lie on the screen and its words to be readable there.
std::vector<std::string> overlaps(vq::SceneObject& canvas, vq::Screen screen, const vq::SceneObject& layer,
                                  const std::vector<std::string>& ours, std::string_view skipped = "") {
  // Widgets are told apart by name alone, so the names in `ours` should be unique within the
  // layer.
  const auto isOurs = [&](const vq::SceneObject* o) { return std::ranges::count(ours, o->name()) > 0; };
  std::vector<std::pair<std::string, vq::ClipRect>> parts;
  // Called for each widget with its place on the given screen. Only direct children of the layer
  // become parts to compare, while the checks of the screen's edges and of the words go one level
  // deeper, to the children of ours, where a button's label sits.
  auto collect = [&](vq::SceneObject& o, const vq::UiPlacement& p, const vq::ClipRect&) {
    if (o.parent() == &layer && o.name() != skipped) parts.emplace_back(o.name(), vq::boundsOf(p));
    if (!isOurs(&o) && !(o.parent() && isOurs(o.parent()))) return;
    const vq::ClipRect box = vq::boundsOf(p);
    EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= static_cast<float>(screen.width) &&
                box.max.y <= static_cast<float>(screen.height))
        << o.name() << " leaves the screen";
    if (const vq::Label* words = o.get<vq::Label>()) {
      // The size that counts is the one on the screen: at a scale of 0.5 a label needs a font size
      // of at least 48 to reach 24.
      EXPECT_GE(words->fontSize * p.scale(), 24.0f) << o.name() << " readable";
    }
  };
  // The placement is worked out for the size passed in, so one running scene can be measured on
  // several screens without loading it again.
  vq::forEachWidget(canvas, canvas.get<vq::Canvas>()->placement(screen), vq::ClipRect{}, collect);
  // There must be at least one part besides ours, or a hidden layer would report no overlaps and
  // pass.
  EXPECT_GT(parts.size(), ours.size()) << "the layer shows";
  std::vector<std::string> found;
  for (const auto& [name, box] : parts) {
    if (!std::ranges::count(ours, name)) continue;
    for (const auto& [other, them] : parts) {
      const vq::ClipRect both = vq::intersect(box, them);
      // Both comparisons are strict, so parts that only touch at an edge do not overlap. Two of
      // ours that overlap are reported twice, once from each side, and parts with the same name
      // are not compared.
      if (other != name && both.min.x < both.max.x && both.min.y < both.max.y) found.push_back(name + " on " + other);
    }
  }
  return found;
}

// The screens differ in shape and not only in size: width over height is 0.6, 0.5625 and 0.45. A
// layout that merely scales well could still collide on one of them.
const vq::Screen kScreens[] = {{480, 800}, {1080, 1920}, {1440, 3200}};

// Shown, the main menu's two buttons stand clear of every other part of the main menu (the
// banner strip too), and the shop's strip of the free-coins page's buttons, on a small, the
// reference and a tall phone's screen.
TEST(PromotedApp, TheButtonsAndStripsOverlapNothingOnAnyScreen) {
  PromotedScene s("");
  ASSERT_NO_FATAL_FAILURE(s.toMainMenu());
  // No file is fetched in this test, so the widgets that are normally shown by its switches or by
  // a banner list are turned on by hand.
  for (const char* name : {"showicon", "botnrateus", "bannerpanel"}) s.onMenu(name).setActive(true);
  for (const vq::Screen screen : kScreens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    // The best score stands on its sign in the scene, not in the menu's layout.
    EXPECT_EQ(overlaps(*s.w.world.find("menus"), screen, *s.menus().panelmain.get(), {"showicon", "botnrateus"},
                       "ShowHighscor3D"),
              std::vector<std::string>{});
  }
  // The free-coins page is opened from within the shop, so the shop comes first, and a frame is
  // run before anything on it is measured.
  s.menus().onpenshop();
  s.menus().onpenshopEarm();
  s.w.frames(1);
  vq::SceneObject& page = *s.menus().panel_Earm_Coin.get();
  page.findChild("bannerpanelshop")->setActive(true);
  for (const vq::Screen screen : kScreens) {
    SCOPED_TRACE(testing::Message() << "shop " << screen.width << "x" << screen.height);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print which
    // parts collide.
    EXPECT_EQ(overlaps(*s.w.world.find("shop"), screen, page, {"bannerpanelshop"}), std::vector<std::string>{});
  }
}

// In the game's scene the strip under the main menu's counters and the shop's each take a
// button per game, and a tap on one opens that game's page.
TEST(Banners, TheMainMenuAndTheShopShowAButtonPerGame) {
  vq::MemoryPreferenceStore store;
  store.setInt("hd", 1);
  vq::RecordingUrlOpener urls;
  vq::ScriptedHttp http;
  http.reply(kConfigUrl, vq::ScriptedHttp::answer(200, std::string(R"({"game_settings": [{"is_pub_inapp": true,
      "dropbox_adsapisharelink": ")") + kBannersUrl + R"("}]})"));
  // The icons have no scripted answer here, so their requests fail. The buttons must be drawn all
  // the same.
  http.reply(kBannersUrl, vq::ScriptedHttp::answer(200, bannerList()));
  testsupport::PhysicsWorld w;
  w.world.services().prefs = &store;
  w.world.services().urls = &urls;
  w.world.services().http = &http;
  w.world.context<ConfigAddresses>() = {kConfigUrl, ""};
  addScenes(w.world);
  w.world.loadSceneNow("mainlv");
  w.frames(20);

  GetmyJson& online = *w.world.instance<GetmyJson>();
  ASSERT_EQ(online.mbannercontent.size(), 2u);
  for (const vq::ObjectRef& container : online.mbannercontent) EXPECT_EQ(container->children().size(), 3u);
  // activeSelf and not activeInHierarchy, because the main menu above the strip may still be
  // hidden at this point. The loop below waits for it.
  EXPECT_TRUE(online.bannerpanel->activeSelf());
  EXPECT_TRUE(online.bannerpanel->parent() == w.world.instance<UImanager>()->panelmain.get());
  EXPECT_TRUE(online.bannerpanelshop->parent() == w.world.instance<UImanager>()->panel_Earm_Coin.get());
  const vq::SceneObject& menu = *w.world.instance<UImanager>()->panelmain.get();
  for (int i = 0; i < 600 && !menu.activeInHierarchy(); ++i) w.frames(1);
  online.mbannercontent[0]->children()[2]->get<vq::Button>()->click();
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"https://games.test/3"});
}

// Over real sockets: an icon that never comes holds up neither the frames nor the main
// menu, and its button is drawn without it once its request times out.
TEST(BannersOverSockets, ASlowIconStallsNoFrameAndABadListDrawsNothing) {
  using namespace std::chrono_literals;
  // The length is given because the data contains zero bytes, and a string made from the bare
  // pointer would end at the first of them.
  const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
      "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x78\x66\x63"
      "\x03\x00\x03\x6a\x01\x5f\x55\x28\xbd\xfe\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      69);
  testsupport::LoopbackServer server;
  std::string list = bannerList();
  for (const char* n : {"1", "2", "3"}) {
    const std::string from = std::string("http://icons.test/") + n + ".png";
    list.replace(list.find(from), from.size(), server.url(std::string("/") + n + ".png"));
  }
  server.serve("/banners.json", list);
  server.serve("/garbage.json", "<html>not a list</html>");
  // This icon's request is left hanging, so only the client's own time limit can end it.
  server.stall("/1.png");
  server.serve("/2.png", png, 200, "image/png");
  server.serve("/3.png", png, 200, "image/png");

  // The good list and the garbage go through the same steps with a fresh client, store and world
  // each, and each has a configuration of its own that points to it.
  for (const char* path : {"/banners.json", "/garbage.json"}) {
    SCOPED_TRACE(path);
    const bool good = std::string(path) == "/banners.json";
    const std::string config = std::string("/config") + path;
    server.serve(config, std::string(R"({"game_settings": [{"is_pub_inapp": true, "dropbox_adsapisharelink": ")") +
                             server.url(path) + R"("}]})");
    // The limits are short so that the hanging icon is given up after 400 ms, well inside the
    // three seconds the test waits below.
    vq::HttpLimits limits;
    limits.connectTimeoutMs = 300;
    limits.totalTimeoutMs = 400;
    vq::CurlHttp http(limits);
    vq::MemoryPreferenceStore store;
    store.setInt("hd", 1);
    testsupport::PhysicsWorld w;
    w.world.services().prefs = &store;
    w.world.services().http = &http;
    w.world.context<ConfigAddresses>() = {server.url(config), ""};
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
    GetmyJson& online = *w.world.instance<GetmyJson>();
    const vq::SceneObject& menu = *w.world.instance<UImanager>()->panelmain.get();
    const auto drawn = [&] { return !online.mbannercontent[0]->children().empty(); };

    int frames = 0;
    // These frames run without a pause, so the menu is reached while the first icon is still
    // pending. The check after the loop relies on that: if the frames took longer than the 400 ms
    // limit, the buttons might already be there.
    for (; frames < 600 && !menu.activeInHierarchy(); ++frames) w.frames(1);
    EXPECT_TRUE(menu.activeInHierarchy());
    EXPECT_FALSE(drawn()) << "the first icon is still on its way";
    // With the good list the loop ends as soon as the buttons appear. With the garbage it runs the
    // full three seconds, which shows that nothing is drawn late either. The short sleep gives the
    // sockets real time to move.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!drawn() && std::chrono::steady_clock::now() < deadline) {
      w.frames(1);
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(drawn(), good);
    EXPECT_EQ(online.bannerpanel->activeSelf(), good);
    // One request for each run: a list that cannot be read is not asked for again.
    EXPECT_EQ(server.hits(path), 1);
    if (!good) continue;
    const auto buttons = online.mbannercontent[1]->children();
    ASSERT_EQ(buttons.size(), 3u);
    // The timed-out icon leaves its button without a picture, while the two answered ones must
    // have been decoded into pictures.
    EXPECT_EQ(buttons[0]->children()[0]->get<vq::Image>()->picture, nullptr);
    EXPECT_NE(buttons[1]->children()[0]->get<vq::Image>()->picture, nullptr);
    EXPECT_NE(buttons[2]->children()[0]->get<vq::Image>()->picture, nullptr);
  }
}

}  // namespace
