// The way into a run: the loading screen and its bar, the intro title, the camera's fly-in
// to the main menu, the play button's start sequence, and home reloading the scene.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameTrace.h"
#include "core/Animator.h"
#include "core/Button.h"
#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/mainlv.h"
#include "scene/menus.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "ui/ShowCharacterinmenulost.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"
#include "ui/openitrotxt.h"

namespace {

// The game's scene in a world with physics and an in-memory store.
struct MenuScene {
  void start(bool runBefore) {
    if (runBefore) store.setInt("hd", 1);
    world().services().prefs = &store;
    addScenes(world());
    world().loadSceneNow("mainlv");
    bindTutorial();
  }
  // The tutorial overlay is built elsewhere: a stand-in shows whether the menus open it.
  void bindTutorial() {
    vq::SceneObject& overlay = world().create("UIHowToPlay");
    overlay.setActive(false);
    menus().UIHowToPlay = &overlay;
  }

  vq::World& world() { return w.world; }
  UImanager& menus() { return *world().instance<UImanager>(); }
  managerdata& data() { return *world().instance<managerdata>(); }
  RunState& run() { return world().context<RunState>(); }
  bool shown(const vq::ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }
  void seconds(float s) { w.frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Until the main menu shows, at most 10 s.
  bool untilMainMenu() {
    for (int i = 0; i < 600; ++i) {
      if (shown(menus().panelmain)) return true;
      w.frames(1);
    }
    return false;
  }
  void pressPlay() { menus().btnplay->get<vq::Button>()->click(); }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
};

TEST(MenuFlow, TheLoadingBarFillsInAHundredStepsOverFiveSecondsAndEndsAt099) {
  MenuScene s;
  s.start(true);
  std::set<int> steps;  // in hundredths
  int frames = 0;
  for (; frames < 600; ++frames) {
    s.w.frames(1);
    if (!s.shown(s.menus().paneloading)) break;
    EXPECT_FALSE(s.shown(s.menus().panelmain));
    EXPECT_FALSE(s.shown(s.menus().panelcoin)) << "the in-run panel waits for play";
    steps.insert(static_cast<int>(s.menus().loadingProgress() * 100.0f + 0.5f));
  }
  EXPECT_NEAR(frames, 300, 2) << "5 s of game time at 60 fps";
  EXPECT_FLOAT_EQ(s.menus().loadingProgress(), 0.99f);
  ASSERT_EQ(steps.size(), 99u) << "0.00 to 0.98 while it shows, 0.99 as it closes";
  EXPECT_EQ(*steps.begin(), 0);
  EXPECT_EQ(*steps.rbegin(), 98);

  // The camera flies in to the menu view; its end shows the main menu with the play button.
  EXPECT_FALSE(s.shown(s.menus().panelmain));
  ASSERT_TRUE(s.untilMainMenu());
  EXPECT_TRUE(s.shown(s.menus().btnplay));
  EXPECT_FALSE(s.run().isplay);
}

TEST(MenuFlow, FirstStartShowsHighScoreAndTheTutorialLaterStartsDoNot) {
  struct Case {
    bool runBefore;
    bool tutorial;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.runBefore ? "a run has ended before" : "first start");
    MenuScene flow;
    flow.start(c.runBefore);
    flow.w.frames(1);
    // The store starts every load with no best score.
    EXPECT_EQ(flow.menus().ShowHighscor3D->text, "High score");
    EXPECT_EQ(flow.store.getInt("firstStart", 0), 1);
    ASSERT_TRUE(flow.untilMainMenu());
    flow.pressPlay();
    flow.seconds(1.0f);
    ASSERT_TRUE(flow.run().isplay);
    EXPECT_EQ(flow.shown(flow.menus().UIHowToPlay), c.tutorial);
  }
}

TEST(MenuFlow, ABestScoreInTheStoreAtTheSceneStartIsShown) {
  MenuScene s;
  s.start(true);
  s.data().savemuving(4321);
  s.w.frames(1);
  EXPECT_EQ(s.menus().ShowHighscor3D->text, "4321");
}

TEST(MenuFlow, PlayStartsTheRunThroughTheCamerasFlyIn) {
  MenuScene s;
  s.start(true);
  ASSERT_TRUE(s.untilMainMenu());
  s.pressPlay();
  EXPECT_TRUE(s.shown(s.menus().panelcoin));
  EXPECT_FALSE(s.shown(s.menus().panelmain));
  s.seconds(0.7f);
  EXPECT_FALSE(s.run().isplay) << "the run begins 0.8 s after play";
  s.seconds(0.2f);
  ASSERT_TRUE(s.run().isplay);
  EXPECT_FLOAT_EQ(s.run().speedmuving, 5.0f);
  // The end of the camera's fly-in to the run view runs the start sequence up to speed 16.
  EXPECT_TRUE(testsupport::untilStarted(s.world()));
}

// Enter and Escape press the buttons of the top panel: play on the main menu, nothing
// under a panel open over it, which Escape closes; in a run Escape pauses and resumes.
TEST(MenuFlow, TheKeysPressTheButtonsOfTheTopPanel) {
  MenuScene s;
  s.start(true);
  const auto key = [&](bool back) {
    (back ? s.world().input().keys.back : s.world().input().keys.confirm) = true;
    s.w.frames(1);
  };
  const auto shows = [&](const char* name) { return s.world().find(name) != nullptr; };
  key(false);
  s.seconds(1.0f);
  EXPECT_FALSE(s.run().isplay) << "no play button during the loading screen";
  ASSERT_TRUE(s.untilMainMenu());

  for (const char* opens : {"btnsetinginthemain", "btn5"}) {
    SCOPED_TRACE(opens);
    s.world().find(opens)->get<vq::Button>()->click();
    s.w.frames(1);
    const char* panel = std::string_view(opens) == "btn5" ? "panelcharacter" : "panelseting";
    ASSERT_TRUE(shows(panel));
    key(false);
    EXPECT_TRUE(s.shown(s.menus().panelmain)) << "no play under the open panel";
    key(true);
    EXPECT_FALSE(shows(panel));
    EXPECT_TRUE(s.shown(s.menus().panelmain));
  }

  key(false);
  EXPECT_FALSE(s.shown(s.menus().panelmain));
  ASSERT_TRUE(testsupport::untilStarted(s.world()));
  s.seconds(1.0f);
  key(true);
  EXPECT_TRUE(shows("panelpause"));
  EXPECT_FLOAT_EQ(s.world().time().timeScale(), 0.0f);
  key(true);
  EXPECT_FALSE(shows("panelpause"));
  EXPECT_TRUE(shows("showtextwhait")) << "the countdown to the run";
}

// Every panel the main menu opens closes with Escape, and Enter starts no run under it.
TEST(MenuFlow, EscapeClosesEachPanelTheMainMenuOpens) {
  MenuScene s;
  s.start(true);
  ASSERT_TRUE(s.untilMainMenu());
  const auto key = [&](bool back) {
    (back ? s.world().input().keys.back : s.world().input().keys.confirm) = true;
    s.w.frames(1);
  };
  const std::pair<const char*, const char*> opens[] = {
      {"btn1", "shoppanel"},  {"btn2", "MEnubuy"},        {"btn3", "showbuyvaninthemain"},
      {"btn4", "paneldaily"}, {"btn5", "panelcharacter"}, {"btnsetinginthemain", "panelseting"},
  };
  for (const auto& [button, panel] : opens) {
    SCOPED_TRACE(button);
    s.seconds(1.0f);
    ASSERT_NE(s.world().find(button), nullptr);
    s.world().find(button)->get<vq::Button>()->click();
    s.seconds(1.0f);
    ASSERT_NE(s.world().find(panel), nullptr) << panel << " opens";
    key(false);
    s.seconds(1.0f);
    EXPECT_NE(s.world().find(panel), nullptr) << "Enter leaves it open";
    key(true);
    s.seconds(1.0f);
    EXPECT_EQ(s.world().find(panel), nullptr) << "Escape closes it";
    EXPECT_FALSE(s.run().isplay);
  }
}

// From the smallest phone to the tallest, the main menu's buttons are on the screen, none
// over another, PLAY the biggest, and its words readable.
TEST(MenuFlow, TheMainMenuFitsEveryPortraitScreenFrom480x800To1440x3200) {
  const char* buttons[] = {"btnplay", "btn1", "btn2", "btn3", "btn4", "btn5", "btnsetinginthemain"};
  for (const vq::Screen screen : {vq::Screen{480, 800}, vq::Screen{1080, 1920}, vq::Screen{1440, 3200}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    vq::World world;
    buildMenus(world, world.create("UImanager").add<UImanager>());
    vq::SceneObject& menu = *world.instance<UImanager>()->panelmain.get();
    menu.setActive(true);

    std::vector<vq::ClipRect> boxes;
    for (const char* name : buttons) boxes.push_back(vq::boundsOf(vq::placementOf(*world.find(name), screen)));
    const auto area = [](const vq::ClipRect& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y); };
    for (size_t i = 0; i < boxes.size(); ++i) {
      const vq::ClipRect& b = boxes[i];
      EXPECT_TRUE(b.min.x >= 0 && b.min.y >= 0 && b.max.x <= screen.width && b.max.y <= screen.height) << buttons[i];
      if (i > 0) {
        EXPECT_GT(area(boxes[0]), area(b)) << buttons[i] << " is smaller than PLAY";
      }
      for (size_t j = 0; j < i; ++j) {
        const vq::ClipRect& o = boxes[j];
        const bool apart = b.max.x <= o.min.x || o.max.x <= b.min.x || b.max.y <= o.min.y || o.max.y <= b.min.y;
        EXPECT_TRUE(apart) << buttons[i] << " over " << buttons[j];
      }
    }
    auto readable = [&](vq::SceneObject& o, const vq::UiPlacement& p, const vq::ClipRect&) {
      if (const vq::Label* label = o.get<vq::Label>(); label && !label->text.empty()) {
        EXPECT_GE(label->fontSize * p.scale(), 19.5f) << o.name();
      }
    };
    vq::SceneObject& canvas = *menu.parent();
    vq::forEachWidget(menu, vq::placeChild(canvas.get<vq::Canvas>()->placement(screen), menu), vq::ClipRect{},
                      readable);
  }
}

// The main menu's entrance slides its parts in from the edges to where they rest.
TEST(MenuFlow, TheMainMenusPartsSlideInAndComeToRest) {
  MenuScene s;
  s.start(true);
  vq::SceneObject& menu = *s.menus().panelmain.get();
  const char* parts[] = {"counters", "leftbuttons", "rightbuttons", "btnplay", "btn5", "btnsetinginthemain"};
  std::vector<vq::Vec3> rest;
  for (const char* part : parts) rest.push_back(menu.findChild(part)->localPosition());
  ASSERT_TRUE(s.untilMainMenu());
  s.w.frames(1);
  for (size_t i = 0; i < rest.size(); ++i)
    EXPECT_GT(glm::distance(menu.findChild(parts[i])->localPosition(), rest[i]), 100.0f) << parts[i] << " comes in";
  s.seconds(0.5f);
  for (size_t i = 0; i < rest.size(); ++i)
    EXPECT_LT(glm::distance(menu.findChild(parts[i])->localPosition(), rest[i]), 0.01f) << parts[i] << " at rest";
  for (const char* button : {"btn1", "btn2", "btn3", "btn4", "btn5"}) EXPECT_TRUE(s.world().find(button)) << button;
}

// The best score stands on its sign in the scene, where the camera sees the sign, on a
// screen of another shape than the menus' reference; the sign goes with the main menu.
TEST(MenuFlow, TheBestScoreStandsOnItsSignInTheScene) {
  MenuScene s;
  s.world().input().screen = {480, 800};
  s.start(true);
  ASSERT_TRUE(s.untilMainMenu());
  s.seconds(0.5f);
  const vq::SceneObject& sign = *s.world().find("highscoresign");
  const vq::Camera& camera = *s.world().findWithTag("MainCamera")->get<vq::Camera>();
  const vq::Vec3 face = camera.worldToScreen(sign.findChild("face")->position(), {480, 800});
  const vq::UiPlacement label = vq::placementOf(s.menus().ShowHighscor3D->object(), {480, 800});
  const vq::Vec2 middle = label.toScreenPoint((label.min + label.max) * 0.5f);
  EXPECT_NEAR(middle.x, face.x, 1.0f);
  EXPECT_NEAR(middle.y, face.y, 1.0f);
  EXPECT_GT(face.y, 400.0f) << "above the middle of the screen";

  s.pressPlay();
  s.w.frames(1);
  EXPECT_FALSE(sign.activeInHierarchy());
}

// Again resets the run as the scene start does, without the loading screen and leaving a
// mystery box as it is.
TEST(MenuFlow, AgainResetsTheRunWithoutTheLoadingScreen) {
  struct Case {
    void (UImanager::*reset)();
    bool loading, boxStays;
  };
  for (const Case c : {Case{&UImanager::SetingInStart, true, false}, Case{&UImanager::Again, false, true}}) {
    SCOPED_TRACE(c.loading ? "SetingInStart" : "Again");
    MenuScene s;
    s.start(true);
    ASSERT_TRUE(s.untilMainMenu());
    if (!s.menus().panelbox) s.menus().panelbox = &s.world().create("panelbox");
    s.menus().panelbox->setActive(true);
    s.menus().panelcoin->setActive(true);
    s.run().coin = 7;
    s.run().coinmuving = 900;
    (s.menus().*c.reset)();
    EXPECT_EQ(s.run().coin, 0);
    EXPECT_EQ(s.run().coinmuving, 0);
    EXPECT_FALSE(s.shown(s.menus().panelcoin));
    EXPECT_EQ(s.shown(s.menus().paneloading), c.loading);
    EXPECT_EQ(s.shown(s.menus().panelbox), c.boxStays);
    s.seconds(0.5f);
    EXPECT_EQ(s.menus().loadingProgress() < 0.5f, c.loading) << "the loading bar starts again";
  }
}

// The pause panel's home leaves the run for the loading screen, as the results' home does,
// with the run's coins kept as a death keeps them.
TEST(MenuFlow, HomeFromThePauseLeavesTheRunAndKeepsWhatItGathered) {
  MenuScene s;
  s.start(true);
  ASSERT_TRUE(s.untilMainMenu());
  s.pressPlay();
  ASSERT_TRUE(testsupport::untilStarted(s.world()));
  s.seconds(1.0f);
  const int coinsBefore = s.data().Getcoin();
  s.run().coin += 12;
  s.world().find("BtnPause")->get<vq::Button>()->click();
  ASSERT_FLOAT_EQ(s.world().time().timeScale(), 0.0f);
  s.world().find("btnhome")->get<vq::Button>()->click();
  s.w.frames(2);
  s.bindTutorial();
  EXPECT_FLOAT_EQ(s.world().time().timeScale(), 1.0f);
  EXPECT_TRUE(s.shown(s.menus().paneloading));
  EXPECT_EQ(s.world().find("panelpause"), nullptr);
  EXPECT_FALSE(s.run().isplay);
  EXPECT_EQ(s.data().Getcoin(), coinsBefore + 12);
  EXPECT_EQ(s.menus().showcoin->text, std::to_string(coinsBefore + 12));
  ASSERT_TRUE(s.untilMainMenu());
  s.pressPlay();
  EXPECT_TRUE(testsupport::untilStarted(s.world()));
}

TEST(MenuFlow, HomeReloadsTheSceneAndTheMenuReadsTheStoreAgain) {
  MenuScene s;
  s.start(true);
  ASSERT_TRUE(s.untilMainMenu());
  s.pressPlay();
  ASSERT_TRUE(testsupport::untilStarted(s.world()));
  s.data().savecoin(250);
  s.data().savekey(3);
  s.data().savevan(2);
  // Home is pressed on the results, once the run is lost.
  s.run().isplay = false;
  s.world().time().setTimeScale(0.8f);
  s.menus().gotohome();
  // The scene loads at the end of the frame, and starts in the next.
  s.w.frames(2);
  s.bindTutorial();
  EXPECT_FLOAT_EQ(s.world().time().timeScale(), 1.0f);
  EXPECT_EQ(s.run().coin, 0);
  EXPECT_EQ(s.run().coinmuving, 0);
  EXPECT_TRUE(s.shown(s.menus().paneloading));
  EXPECT_FALSE(s.shown(s.menus().panelcoin));
  EXPECT_EQ(s.menus().showcoin->text, "250");
  EXPECT_EQ(s.menus().showkey->text, "3");
  EXPECT_EQ(s.menus().showvan->text, "2");
  // The sounds, kept across loads, are the copy the scene was built with once the earlier
  // one has gone.
  s.w.frames(1);
  int sounds = 0;
  s.world().forEachObject([&](vq::SceneObject& o) { sounds += o.name() == "Soundmanager"; });
  EXPECT_EQ(sounds, 1);
  ASSERT_NE(s.world().instance<Soundmanager>(), nullptr);
  EXPECT_TRUE(s.world().instance<Soundmanager>()->object().keptAcrossLoads());
  // And round again: the menu, then a run.
  ASSERT_TRUE(s.untilMainMenu());
  s.pressPlay();
  EXPECT_TRUE(testsupport::untilStarted(s.world()));
}

// The trace lists the top-level panels that show, in their fixed order, and has an event
// for each that opens or closes and for each button press that fired.
TEST(MenuFlow, TheTraceFollowsThePanelsAndThePresses) {
  using Json = vq::Trace::Json;
  MenuScene s;
  std::ostringstream out;
  vq::Trace trace(out);
  s.world().services().trace = &trace;
  installGameTrace(trace, s.world());
  s.start(true);
  const auto frame = [&] {
    s.w.frames(1);
    trace.endFrame(s.world());
  };
  frame();
  ASSERT_TRUE(s.untilMainMenu());
  frame();
  // A press that does not fire (the button hidden) is no event.
  s.menus().btnitemfly->get<vq::Button>()->click();
  s.pressPlay();
  for (int i = 0; i < 60; ++i) frame();

  std::vector<Json> lines;
  std::istringstream in(out.str());
  for (std::string text; std::getline(in, text);) lines.push_back(Json::parse(text));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front()["ui"], Json::parse(R"(["paneloading"])"));
  EXPECT_EQ(lines[1]["ui"], Json::parse(R"(["panelmain"])"));
  EXPECT_EQ(lines.back()["ui"], Json::parse(R"(["panelcoin"])"));
  std::vector<Json> events;
  for (const Json& line : lines)
    for (const Json& e : line["ev"])
      if (e["ev"] == "panel" || e["ev"] == "press") events.push_back(e);
  const std::vector<Json> expected = {
      Json::parse(R"({"ev":"panel","name":"paneloading","shown":true})"),
      Json::parse(R"({"ev":"panel","name":"paneloading","shown":false})"),
      Json::parse(R"({"ev":"panel","name":"panelmain","shown":true})"),
      Json::parse(R"({"ev":"press","name":"btnplay"})"),
      Json::parse(R"({"ev":"panel","name":"panelmain","shown":false})"),
      Json::parse(R"({"ev":"panel","name":"panelcoin","shown":true})"),
  };
  EXPECT_EQ(events, expected);
}

// The intro title of five letters at `startY`, its "exir" as the scene has it.
struct IntroTitle {
  explicit IntroTitle(float startY) {
    vq::SceneObject& intro = world.create("openitrotxt");
    vq::Animator& machine = intro.add<vq::Animator>();
    machine.addBool("exir");
    machine.addState("open");
    effect = &intro.add<openitrotxt>();
    vq::SceneObject& load = world.create("load", &intro);
    effect->load = &load;
    for (int i = 0; i < 5; ++i) world.create("letter", &load).setLocalPosition({100.0f * i, startY, 0});
    world.frame(1 / 60.0f);
    effect->startopen();
  }
  vq::SceneObject& letter(int i) { return *effect->text[i].get(); }
  bool exir() { return effect->amin->getBool("exir"); }

  vq::World world;
  openitrotxt* effect = nullptr;
};

TEST(IntroTitle, LettersRiseOneAfterAnotherAndEachThatEndsAfterAllStartedSendsThemBack) {
  IntroTitle title(0.0f);
  std::vector<int> firstMove(5, -1);
  for (int frame = 0; frame < 120; ++frame) {
    title.world.frame(1 / 60.0f);
    for (int i = 0; i < 5; ++i)
      if (firstMove[i] < 0 && title.letter(i).localPosition().y > 0) firstMove[i] = frame;
  }
  for (int i = 1; i < 5; ++i) EXPECT_EQ(firstMove[i] - firstMove[i - 1], 3) << "0.05 s apart, letter " << i;
  for (int i = 0; i < 5; ++i) {
    // 52 steps of 15 reach 4/10 of 1920.
    EXPECT_FLOAT_EQ(title.letter(i).localPosition().y, 780.0f);
    EXPECT_FLOAT_EQ(title.letter(i).localPosition().x, 100.0f * i) << "no return before 1.5 s";
  }
  EXPECT_FALSE(title.exir());
  for (int frame = 0; frame < 400; ++frame) title.world.frame(1 / 60.0f);
  // Every letter ended its rise after the fifth had started: five returns of 100 × 10.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(title.letter(i).localPosition().x, 100.0f * i - 5000.0f);
  EXPECT_TRUE(title.exir());
}

TEST(IntroTitle, ALetterThatEndsItsRiseBeforeTheFifthHasStartedSendsNoneBack) {
  // Already at the height: each ends at its first step, only the fifth after all started.
  IntroTitle title(1000.0f);
  for (int frame = 0; frame < 400; ++frame) title.world.frame(1 / 60.0f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(title.letter(i).localPosition().y, 1000.0f);
    EXPECT_FLOAT_EQ(title.letter(i).localPosition().x, 100.0f * i - 1000.0f) << "one return";
  }
  EXPECT_TRUE(title.exir());
}

// A menu screen's character: of one model per character, the selected one shows, and again
// after a change of character once the screen is opened again.
TEST(ShowCharacterinmenulost, ShowsTheSelectedCharacterEachTimeItIsEnabled) {
  vq::MemoryPreferenceStore store;
  vq::World world;
  world.services().prefs = &store;
  managerdata& data = world.create("managerdata").add<managerdata>();
  vq::SceneObject& screen = world.create("screen");
  vq::SceneObject& models = world.create("allplayer", &screen);
  for (const char* name : {"nvchinh", "nvgirl", "nvgau", "santa"}) world.create(name, &models);
  screen.add<ShowCharacterinmenulost>().allplayer = &models;
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const vq::SceneObject* model : models.children())
      if (model->activeSelf()) names.push_back(model->name());
    return names;
  };
  world.frame(1 / 60.0f);
  EXPECT_EQ(shown(), std::vector<std::string>{"nvgirl"}) << "the first character of a new store";
  data.Setnowcharacter("santa");
  world.frame(1 / 60.0f);
  EXPECT_EQ(shown(), std::vector<std::string>{"nvgirl"}) << "until the screen opens again";
  screen.setActive(false);
  screen.setActive(true);
  EXPECT_EQ(shown(), std::vector<std::string>{"santa"});
}

}  // namespace

namespace {

// The title rises to 4/10 of the screen's height on any phone: on one taller than the
// canvas's shape it stays above "Loading..." and its bar.
TEST(IntroTitle, RisesAboveTheLoadingCaptionOnEveryPortraitScreen) {
  const vq::Screen screens[] = {{480, 800}, {1080, 1920}, {1440, 3200}};
  for (const vq::Screen screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    MenuScene s;
    s.world().input().screen = screen;
    s.start(true);
    s.seconds(2.5f);
    const vq::ClipRect caption = vq::boundsOf(vq::placementOf(*s.world().find("caption"), screen));
    vq::SceneObject& load = *s.world().find("load");
    for (vq::SceneObject* letter : load.children()) {
      const vq::ClipRect box = vq::boundsOf(vq::placementOf(*letter, screen));
      EXPECT_GT(box.min.y, caption.max.y) << letter->get<vq::Label>()->text;
      EXPECT_NEAR(box.min.y, 0.4f * static_cast<float>(screen.height), 0.06f * static_cast<float>(screen.height));
    }
  }
}

}  // namespace
