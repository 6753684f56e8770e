// The mystery box: the four prizes and what each credits, the draws following the seed,
// the 5 s guard on a second opening and the 1 s guard on a close, a shop's box closing
// back to the shop and a run's box opening before the results, and the confetti, which
// flies at its own speeds and allocates nothing once the box is open.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/mainlv.h"
#include "support/AllocationCounter.h"
#include "support/GameOverScene.h"
#include "support/KilledChild.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"
#include "ui/UiBoxEffct.h"

namespace {

// The box panel over the game over's, traced.
class BoxScene : public testsupport::GameOverScene {
 public:
  explicit BoxScene(uint64_t seed = 1) : GameOverScene({.seed = seed, .box = true, .traced = true}) { frames(1); }

  bool boxShown() { return shown(menus().panelbox); }
  std::string prizeText() { return menus().yourrandumitembox->text; }
  // What the store holds of the prizes' kinds: coins, boards and keys.
  std::array<int, 3> belongings() { return {data().Getcoin(), data().getvan(), data().getkey()}; }
  // A box bought in the shop, shown and tapped.
  void tapAShopBox() {
    menus().buyitemboxintheshop = true;
    menus().openbox();
    menus().tabtothebox();
  }

  // The prizes of the box events traced so far, in order.
  std::vector<int> tracedPrizes() {
    trace.endFrame(world());
    std::vector<int> prizes;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      const auto l = nlohmann::json::parse(line);
      for (const auto& e : l["ev"])
        if (e["ev"] == "box") prizes.push_back(e["prize"].get<int>());
    }
    return prizes;
  }
};

struct Credit {
  const char* text;
  std::array<int, 3> gain;  // coins, boards, keys
};
// The prizes in the order of their numbers in the trace.
constexpr std::array<Credit, 4> kCredits{{{"Get 500 coin", {500, 0, 0}},
                                          {"Get 1000 coin", {1000, 0, 0}},
                                          {"x3 skateboard", {0, 3, 0}},
                                          {"x1 Key revival", {0, 0, 1}}}};

TEST(MysteryBox, EachPrizeComesAboutAQuarterOfTheTimeAndCreditsExactlyItsOwn) {
  BoxScene s;
  s.menus().openbox();
  constexpr int kDraws = 4000;
  std::map<std::string, int> counts;
  std::vector<int> drawn;
  for (int i = 0; i < kDraws; ++i) {
    const std::array<int, 3> before = s.belongings();
    s.menus().randumiteminthebox();
    const std::array<int, 3> after = s.belongings();
    int prize = -1;
    for (int p = 0; p < 4; ++p)
      if (s.prizeText() == kCredits[p].text) prize = p;
    ASSERT_GE(prize, 0) << "an unknown prize text \"" << s.prizeText() << "\"";
    for (int k = 0; k < 3; ++k)
      ASSERT_EQ(after[k] - before[k], kCredits[prize].gain[k]) << kCredits[prize].text << ", draw " << i;
    ++counts[s.prizeText()];
    drawn.push_back(prize);
  }
  for (const Credit& credit : kCredits) {
    SCOPED_TRACE(credit.text);
    EXPECT_GT(counts[credit.text], kDraws / 4 - 120);
    EXPECT_LT(counts[credit.text], kDraws / 4 + 120);
  }
  EXPECT_EQ(s.tracedPrizes(), drawn) << "every credit is traced with its prize's number";
  EXPECT_TRUE(s.menus().yourrandumitembox->object().activeInHierarchy());
  EXPECT_TRUE(s.menus().showtexbox->object().activeInHierarchy());
}

TEST(MysteryBox, ItsDrawsFollowTheSeed) {
  const auto prizes = [](uint64_t seed) {
    BoxScene s(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < 24; ++i) {
      s.menus().randumiteminthebox();
      texts.push_back(s.prizeText());
    }
    return texts;
  };
  EXPECT_EQ(prizes(5), prizes(5));
  EXPECT_NE(prizes(5), prizes(6));
}

TEST(MysteryBox, ASecondOpeningWaitsFiveSecondsAndACloseASecondAfterEachTap) {
  BoxScene s;
  s.menus().buyitemboxintheshop = true;
  s.menus().openbox();
  s.frames(1);
  ASSERT_TRUE(s.boxShown());
  EXPECT_TRUE(BoxScene::shown(s.menus().waitblackscreen)) << "the closed box stands on the black cover";

  s.menus().tabtothebox();
  EXPECT_FALSE(BoxScene::shown(s.menus().waitblackscreen));
  EXPECT_TRUE(BoxScene::shown(s.menus().showieffcts));
  ASSERT_EQ(s.tracedPrizes().size(), 1u) << "the prize is credited at the tap";
  const std::array<int, 3> afterFirst = s.belongings();

  s.seconds(0.5f);
  s.menus().tabtothebox();  // credits nothing, and holds the close back from here
  s.seconds(0.9f);
  s.menus().tabtoclosebox();
  EXPECT_TRUE(s.boxShown()) << "0.9 s after the second tap";
  s.seconds(0.2f);
  s.menus().tabtoclosebox();
  EXPECT_FALSE(s.boxShown()) << "1.1 s after it";
  EXPECT_FALSE(BoxScene::shown(s.menus().showieffcts));

  // 1.6 s after the opening: the next box shows but does not open, and closes empty.
  s.tapAShopBox();
  s.seconds(1.1f);
  s.menus().tabtoclosebox();
  EXPECT_FALSE(s.boxShown());
  EXPECT_EQ(s.belongings(), afterFirst);
  EXPECT_EQ(s.tracedPrizes().size(), 1u);

  s.seconds(2.2f);  // 4.9 s after the opening
  s.tapAShopBox();
  EXPECT_EQ(s.tracedPrizes().size(), 1u) << "4.9 s after the opening";
  s.seconds(0.2f);
  s.menus().tabtothebox();
  EXPECT_EQ(s.tracedPrizes().size(), 2u) << "5.1 s after it";
}

TEST(MysteryBox, AShopBoxClosesBackWithoutResults) {
  BoxScene s;
  s.tapAShopBox();
  s.seconds(1.1f);
  s.menus().tabtoclosebox();
  s.seconds(2.5f);
  EXPECT_FALSE(s.boxShown());
  EXPECT_FALSE(BoxScene::shown(s.menus().panellost));
  EXPECT_FALSE(BoxScene::shown(s.menus().waitblackscreen));
  EXPECT_FALSE(s.menus().buyitemboxintheshop) << "the next box is a run's unless its giver says otherwise";
}

TEST(MysteryBox, ARunsBoxOpensWhenTheOfferRunsOutAndItsCloseStartsTheResults) {
  BoxScene s;
  s.data().savemuving(100000);  // a best score the run does not beat, which has a screen first
  testsupport::startRunNow(s.world());
  s.frames(30);
  RunState& run = s.world().context<RunState>();
  run.box = true;  // picked up in this run
  s.world().instance<Playermuving>()->enterthedie();
  s.menus().commitRun();  // again, as when the chaser catches the character
  EXPECT_EQ(s.data().GetBoxes(), 1) << "owed from the death's commit, once";
  s.frames(20 + UImanager::kOfferSteps);
  ASSERT_TRUE(s.boxShown());
  EXPECT_FALSE(run.box);
  EXPECT_FALSE(BoxScene::shown(s.menus().panellost)) << "the results wait for the box";
  EXPECT_EQ(s.world().time().timeScale(), 1.0f);

  s.menus().tabtothebox();
  EXPECT_EQ(s.data().GetBoxes(), 0) << "its prize is credited";
  s.seconds(1.1f);
  EXPECT_FALSE(BoxScene::shown(s.menus().panellost));
  s.menus().tabtoclosebox();
  s.frames(2);
  EXPECT_FALSE(s.boxShown());
  EXPECT_TRUE(BoxScene::shown(s.menus().panellost));
}

TEST(MysteryBox, TheBoxAnimationShowsTheClosedBoxAndSendsTheLidFlyingOnTheTap) {
  BoxScene s;
  vq::Animator& machine = *s.menus().object().get<vq::Animator>();
  EXPECT_FALSE(machine.enabled());
  s.menus().buyitemboxintheshop = true;
  s.menus().openbox();
  s.frames(30);
  EXPECT_EQ(machine.state(), "closed");
  vq::SceneObject& lid = *s.menus().panelbox->findChild("btnopenbox/lid");
  const vq::Vec3 atRest = lid.localPosition();
  s.menus().tabtothebox();
  s.frames(40);
  EXPECT_EQ(machine.state(), "open");
  EXPECT_GT(lid.localPosition().y, atRest.y + 150.0f) << "the lid has flown off";
  s.seconds(1.2f);
  EXPECT_FALSE(machine.enabled()) << "the machine rests once the lid is down";

  s.menus().tabtoclosebox();
  s.menus().buyitemboxintheshop = true;
  s.menus().openbox();
  s.frames(30);
  EXPECT_EQ(machine.state(), "closed") << "the next box is closed again";
  EXPECT_EQ(lid.localPosition(), atRest);
}

// The game's scene over an in-memory store, loaded again for each game.
struct MenuScene {
  void load() {
    w.world.services().prefs = &store;
    if (!loaded) addScenes(w.world);
    loaded = true;
    w.world.loadSceneNow("mainlv");
    w.frames(1);
  }
  UImanager& menus() { return *w.world.instance<UImanager>(); }
  bool shown(const vq::ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }
  // Until the main menu shows after the loading screen and the fly-in, at most 15 s.
  bool untilMainMenu() {
    for (int i = 0; i < 900 && !shown(menus().panelmain); ++i) w.frames(1);
    return shown(menus().panelmain);
  }
  void press(const char* name) {
    w.world.find(name)->get<vq::Button>()->click();
    w.frames(1);
  }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  bool loaded = false;
};

// A box given and never opened, its game gone before the tap or the box closed, shows
// with the main menu until its prize is credited; a daily box stored before every box was
// owed alike counts as one.
TEST(MysteryBox, AnOwedBoxShowsWithTheMainMenuUntilItIsOpened) {
  for (const char* owedAs : {"boxes", "dailybox"}) {
    SCOPED_TRACE(owedAs);
    MenuScene s;
    s.store.setInt("hd", 1);
    s.store.setInt(owedAs, 1);
    s.load();
    ASSERT_TRUE(s.untilMainMenu());
    ASSERT_TRUE(s.shown(s.menus().panelbox));
    s.press("btnclosebox");
    EXPECT_FALSE(s.shown(s.menus().panelbox));
    EXPECT_FALSE(s.shown(s.menus().panellost)) << "it leads to no results";
    EXPECT_EQ(s.store.getInt("boxes"), 1) << "closed unopened, it is still owed";
    s.w.frames(120);
    EXPECT_FALSE(s.shown(s.menus().panelbox)) << "offered once a scene";

    s.load();
    ASSERT_TRUE(s.untilMainMenu());
    ASSERT_TRUE(s.shown(s.menus().panelbox));
    const int coins = s.store.getInt("coin"), boards = s.store.getInt("van"), keys = s.store.getInt("key");
    s.press("btnopenbox");
    EXPECT_GT(s.store.getInt("coin") + s.store.getInt("van") + s.store.getInt("key"), coins + boards + keys);
    EXPECT_EQ(s.store.getInt("boxes"), 0);
    EXPECT_EQ(s.store.getInt("dailybox"), 0);

    s.load();
    ASSERT_TRUE(s.untilMainMenu());
    EXPECT_FALSE(s.shown(s.menus().panelbox));
  }
}

constexpr uint64_t kBoxSeed = 9;
constexpr int kCoinsAtStart = 1000000;

// Buys a box in the shop and opens it, again and again, in a game of its own over
// `store` traced by `trace`, telling `saved` the number of each step once it returns: odd
// steps are purchases, even ones openings. Stops after `steps` steps; 0: never.
void buyAndOpen(vq::PreferenceStore& store, int steps, vq::Trace* trace, const std::function<void(int)>& saved) {
  vq::World world(kBoxSeed);
  world.services().prefs = &store;
  world.services().trace = trace;
  world.create("managerdata").add<managerdata>();
  UImanager& menus = world.create("UImanager").add<UImanager>();
  for (int step = 1; steps == 0 || step <= steps; ++step) {
    if (step % 2 == 1) {
      menus.ClicBuyMysteryBox();
    } else {
      menus.randumiteminthebox();
    }
    saved(step);
  }
  if (trace) trace->endFrame(world);
}

// The prizes of the boxes buyAndOpen opens in its first `steps` steps.
std::vector<int> prizesDrawn(int steps) {
  vq::MemoryPreferenceStore store;
  store.setInt("coin", kCoinsAtStart);
  std::ostringstream out;
  vq::Trace trace(out);
  buyAndOpen(store, steps, &trace, [](int) {});
  std::vector<int> prizes;
  const auto line = nlohmann::json::parse(out.str());
  for (const auto& e : line["ev"])
    if (e["ev"] == "box") prizes.push_back(e["prize"].get<int>());
  return prizes;
}

struct Belongings {
  int coins, boards, keys, boxes;
  bool operator==(const Belongings&) const = default;
};
void PrintTo(const Belongings& b, std::ostream* out) {
  *out << b.coins << " coins, " << b.boards << " boards, " << b.keys << " keys, " << b.boxes << " boxes owed";
}

// What whole steps of buyAndOpen leave: every box paid for, and either owed or its prize
// credited.
Belongings afterSteps(int steps, const std::vector<int>& prizes) {
  const int bought = (steps + 1) / 2, opened = steps / 2;
  Belongings b{kCoinsAtStart - bought * UImanager::kMysteryBoxPrice, 0, 0, bought - opened};
  for (int i = 0; i < opened; ++i) {
    const std::array<int, 3>& gain = kCredits[static_cast<size_t>(prizes.at(static_cast<size_t>(i)))].gain;
    b.coins += gain[0];
    b.boards += gain[1];
    b.keys += gain[2];
  }
  return b;
}

// A game killed at any moment, between a box's purchase and its tap as anywhere else,
// has paid for every box it has, and owes each one until its prize is credited.
TEST(MysteryBox, ABoxKilledBetweenItsPurchaseAndItsTapIsStillOwed) {
  const std::vector<int> prizes = prizesDrawn(800);
  for (int acknowledgedBeforeKill : {1, 2, 41, 150, 333, 601}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    { vq::SqlitePreferenceStore(file).setInt("coin", kCoinsAtStart); }
    const int last = testsupport::killAfterAcknowledgements(acknowledgedBeforeKill, [&](int pipe) {
      vq::SqlitePreferenceStore store(file);
      buyAndOpen(store, 0, nullptr, [&](int step) { testsupport::acknowledge(pipe, step); });
    });
    vq::SqlitePreferenceStore store(file);
    const Belongings kept{store.getInt("coin"), store.getInt("van"), store.getInt("key"), store.getInt("boxes")};
    // The step in flight at the kill may or may not have made it.
    EXPECT_TRUE(kept == afterSteps(last, prizes) || kept == afterSteps(last + 1, prizes))
        << testing::PrintToString(kept) << " after " << last << " steps";
  }
}

// The pieces under the spawner, tagged as confetti.
std::vector<vq::SceneObject*> pieces(BoxScene& s) {
  std::vector<vq::SceneObject*> found;
  vq::SceneObject* spawner = s.menus().showieffcts->findChild("imgshow");
  for (vq::SceneObject* child : spawner->children())
    if (child->isAlive() && child->hasTag("bum")) found.push_back(child);
  return found;
}

TEST(BoxConfetti, PiecesFlyAtTheirOwnSpeedsEveryFrameAndGoAfterOneAndAHalfSeconds) {
  BoxScene s;
  s.tapAShopBox();
  s.seconds(3.0f);
  const std::vector<vq::SceneObject*> flying = pieces(s);
  // The newest has not had its first frame yet, which draws its speeds.
  s.frames(1);
  // One every 0.1 s, each for 1.5 s.
  EXPECT_GE(flying.size(), 14u);
  EXPECT_LE(flying.size(), 16u);
  for (vq::SceneObject* piece : flying) {
    if (!piece->isAlive()) continue;
    const UiBoxEffct& effect = *piece->get<UiBoxEffct>();
    for (const float speed : {effect.speedx, effect.speedy}) {
      EXPECT_GE(speed, -15.0f);
      EXPECT_LE(speed, 14.0f);
      EXPECT_TRUE(speed < -1.0f || speed > 1.0f) << speed << ": too slow a speed is made 10";
    }
  }
  // A frame twice as long moves a piece no further.
  vq::SceneObject& piece = *flying.back();
  const UiBoxEffct& effect = *piece.get<UiBoxEffct>();
  const vq::Vec3 before = piece.localPosition();
  s.world().frame(1 / 30.0f);
  EXPECT_EQ(piece.localPosition() - before, vq::Vec3(effect.speedx, effect.speedy, 0.0f));

  s.menus().tabtoclosebox();
  s.frames(1);
  EXPECT_TRUE(pieces(s).empty()) << "closing the box ends the burst";
}

TEST(BoxConfetti, AnOpenBoxAllocatesNothingInSteadyFrames) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "AddressSanitizer owns the allocator";
  BoxScene s;
  s.world().services().trace = nullptr;
  s.frames(2);  // the scene under way, its first physics step taken
  // From the tap's own frame: the confetti's pool was filled as the scene started, so the
  // first burst's pieces come from it as much as the later ones.
  s.tapAShopBox();
  std::vector<int> allocating;
  allocating.reserve(600);
  for (int frame = 0; frame < 600; ++frame) {
    const uint64_t before = testsupport::allocations();
    s.w.frames(1);
    if (testsupport::allocations() != before) allocating.push_back(frame);
  }
  EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocated, the first "
                                  << (allocating.empty() ? 0 : allocating.front());
  EXPECT_FALSE(pieces(s).empty());
}

// Headless, a script opens a box from the main menu and presses through it by the
// buttons' names; the trace has the prize and the panel.
TEST(MysteryBox, AScriptPressesTheBoxOpenAndClosed) {
  testsupport::TempDir dir;
  {
    std::ofstream out(dir / "box.jsonl");
    out << "{\"t\":9,\"call\":\"UImanager.openbox\"}\n{\"t\":9.5,\"press\":\"btnopenbox\"}\n"
           "{\"t\":11,\"press\":\"btnclosebox\"}\n";
  }
  const auto run =
      testsupport::runVelquor("--headless --seed 3 --seconds 12 --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "box.jsonl").string() + " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream in(testsupport::readFile(dir / "trace.jsonl"));
  int boxes = 0;
  double shownAt = -1, closedAt = -1;
  for (std::string line; std::getline(in, line);) {
    const auto l = nlohmann::json::parse(line);
    for (const auto& e : l["ev"]) {
      if (e["ev"] == "box") {
        ++boxes;
        EXPECT_GE(e["prize"].get<int>(), 0);
        EXPECT_LE(e["prize"].get<int>(), 3);
      }
      if (e["ev"] == "panel" && e["name"] == "panelbox") (e["shown"].get<bool>() ? shownAt : closedAt) = l["t"];
    }
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_NEAR(shownAt, 9.0, 0.05);
  EXPECT_NEAR(closedAt, 11.0, 0.05);
}

}  // namespace
