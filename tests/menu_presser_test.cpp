// The harness's walk through the menus: --skip-menu waits for the main menu and presses
// play, --autoplay presses on through each game over (a mystery box among it) to the next
// run, and --autoplay-runs stops once that many runs have ended, each committed to the
// store.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "harness/MenuPresser.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/progress.h"
#include "run/run.h"
#include "scene/mainlv.h"
#include "support/PhysicsWorld.h"
#include "support/RunVelquor.h"
#include "ui/ui.h"

namespace {

using nlohmann::json;

std::vector<json> frames(const std::string& trace) {
  std::vector<json> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (json j = json::parse(line); j.contains("frame")) lines.push_back(std::move(j));
  return lines;
}

// The buttons pressed, in order.
std::vector<std::string> presses(const std::vector<json>& lines) {
  std::vector<std::string> names;
  for (const json& l : lines)
    for (const json& e : l["ev"])
      if (e["ev"] == "press") names.push_back(e["name"]);
  return names;
}

// The loading screen's 5 s and the camera's fly-in come first; play is pressed in the frame
// after the main menu shows, and the run is on 0.8 s later. --skip-menu presses play once:
// a script that goes home after the game over finds the main menu and stays there.
TEST(HarnessMenus, SkipMenuWaitsForTheMainMenuAndPressesPlayOnce) {
  testsupport::TempDir dir;
  std::ofstream(dir / "home.jsonl") << "{\"t\":15.5,\"press\":\"opennewHideSocore\"}\n"
                                    << "{\"t\":18.5,\"press\":\"btnhome\"}\n";
  const auto run = testsupport::runVelquor("--headless --skip-menu --seed 4 --seconds 30 --data-dir " +
                                           (dir / "data").string() + " --script " + (dir / "home.jsonl").string() +
                                           " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<json> lines = frames(testsupport::readFile(dir / "trace.jsonl"));
  ASSERT_EQ(lines.size(), 1800u);

  int mainMenuAt = 0, pressedAt = 0, runningAt = 0;
  for (const json& l : lines) {
    const int frame = l["frame"];
    if (frame <= 300) {
      ASSERT_EQ(l["ui"], json::array({"paneloading"})) << "frame " << frame;
    }
    if (!mainMenuAt && l["ui"] == json::array({"panelmain"})) mainMenuAt = frame;
    for (const json& e : l["ev"])
      if (e == json{{"ev", "press"}, {"name", "btnplay"}}) pressedAt = frame;
    if (!runningAt && l["isplay"].get<bool>()) runningAt = frame;
  }
  EXPECT_EQ(mainMenuAt, 452);
  EXPECT_EQ(pressedAt, 453);
  EXPECT_EQ(runningAt, 500);
  EXPECT_EQ(presses(lines), (std::vector<std::string>{"btnplay", "opennewHideSocore", "btnhome"}));
  EXPECT_EQ(lines.back()["ui"], json::array({"panelmain"})) << "home, and play left to the player";
}

// Each run is steered for 5 s from the press that set it going and then let go, so that it
// ends at the next deadly face; the revive offer runs out, the new-best screen is tapped
// when a run beats the best, and play again starts the next run in the same process.
TEST(HarnessMenus, AutoplayRunsPlayRunAfterRunAndCommitEachToTheStore) {
  constexpr double kSteered = 5;
  testsupport::TempDir dir;
  const auto run =
      testsupport::runVelquor("--headless --autoplay-runs 3 --autoplay-run-seconds 5 --seed 4 --data-dir " +
                              (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<json> lines = frames(testsupport::readFile(dir / "trace.jsonl"));
  ASSERT_FALSE(lines.empty());

  std::vector<int> scores, coins;
  int slides = 0, revives = 0, boxes = 0;
  double setOffAt = -1;
  for (const json& l : lines) {
    const double t = l["t"];
    for (const json& e : l["ev"]) {
      if (e["ev"] == "press" && (e["name"] == "btnplay" || e["name"] == "btnplayagain")) setOffAt = t;
      if (e["ev"] == "death") {
        scores.push_back(l["score"]);
        coins.push_back(l["coins"]);
      }
      revives += e["ev"] == "revive";
      boxes += e["ev"] == "box";
      if (e["ev"] == "sound" && e["name"] == "slide") {
        slides++;
        // A swipe begun before the let-go lifts two frames later.
        EXPECT_LT(t, setOffAt + kSteered + 0.05) << "steered after the let-go";
      }
    }
  }
  EXPECT_GT(slides, 0) << "it steered";
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(revives, 0) << "no offer taken";
  std::vector<std::string> expected{"btnplay"};
  int best = 0;
  for (size_t i = 0; i < scores.size(); ++i) {
    if (scores[i] > best) expected.push_back("opennewHideSocore");
    best = std::max(best, scores[i]);
    if (i + 1 < scores.size()) expected.push_back("btnplayagain");
  }
  EXPECT_EQ(presses(lines), expected);
  EXPECT_EQ(lines.back()["ui"], json::array({"panellost"})) << "stopped on the third run's results";

  ASSERT_EQ(boxes, 0) << "this seed's runs open no box, whose prize would add coins";
  vq::SqlitePreferenceStore store(dir / "data" / "prefs.sqlite");
  EXPECT_EQ(store.getInt("hd", 0), 1);
  EXPECT_EQ(store.getInt("coinmuving", -1), best);
  int picked = 0;
  for (int c : coins) picked += c;
  EXPECT_GT(picked, 0);
  EXPECT_EQ(store.getInt("coin", -1), picked);
}

// The whole game in-process, with the harness's hand on its menus and a trace of the
// presses.
class PressedGame {
 public:
  explicit PressedGame(bool throughGameOver = true, int boxesOwed = 0) : presser(throughGameOver) {
    store.setInt("hd", 1);
    if (boxesOwed) store.setInt("boxes", boxesOwed);
    w.world.services().prefs = &store;
    w.world.services().trace = &trace;
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
  }

  vq::World& world() { return w.world; }
  RunState& run() { return world().context<RunState>(); }
  UImanager& menus() { return *world().instance<UImanager>(); }
  int belongings() {
    const managerdata& data = *world().instance<managerdata>();
    return data.Getcoin() + data.getvan() + data.getkey();
  }
  // Frames until the condition holds, at most so many; false when it never did.
  template <class Condition>
  bool until(Condition holds, int atMost) {
    for (int i = 0; i < atMost && !holds(); ++i) {
      presser.beforeFrame(world());
      w.frames(1);
      presser.afterFrame(world());
      trace.endFrame(world());
    }
    return holds();
  }
  std::vector<std::string> pressed() { return presses(frames(out.str())); }

  vq::MemoryPreferenceStore store;
  velquor::MenuPresser presser;

 private:
  std::ostringstream out;
  vq::Trace trace{out};
  testsupport::PhysicsWorld w;
};

// A box picked up in the run opens when the offer runs out: it is tapped open, its close
// is tapped (again while the guard on an early close holds it) and the results follow.
TEST(HarnessMenus, AutoplayOpensAndClosesARunsMysteryBoxBeforeTheResults) {
  PressedGame g;
  ASSERT_TRUE(g.until([&] { return g.run().isplay && g.run().speedmuving >= 16; }, 700));
  g.world().instance<managerdata>()->savemuving(100000);  // no new best to tap through
  g.run().box = true;
  g.world().instance<Playermuving>()->enterthedie();
  const int before = g.belongings();
  const auto boxShown = [&] { return g.menus().panelbox->activeInHierarchy(); };
  ASSERT_TRUE(g.until(boxShown, 300));
  ASSERT_TRUE(g.until([&] { return !boxShown(); }, 300)) << "opened and closed";
  EXPECT_NE(g.belongings(), before) << "its prize credited";
  ASSERT_TRUE(g.until([&] { return g.presser.runsEnded() == 1; }, 60)) << "the results after the box";
  ASSERT_TRUE(g.until([&] { return g.run().isplay; }, 400)) << "and play again";
  std::vector<std::string> pressed = g.pressed();
  pressed.erase(std::unique(pressed.begin(), pressed.end()), pressed.end());
  EXPECT_EQ(pressed, (std::vector<std::string>{"btnplay", "btnopenbox", "btnclosebox", "btnplayagain"}));
}

// A box still owed from an earlier game shows over the main menu when it opens: play
// waits while it does, and --skip-menu opens it and closes it first, as a finger would.
TEST(HarnessMenus, SkipMenuOpensABoxStillOwedBeforeItPressesPlay) {
  PressedGame g(false, 1);
  ASSERT_TRUE(g.until([&] { return g.run().isplay; }, 900));
  EXPECT_FALSE(g.menus().panelbox->activeInHierarchy());
  EXPECT_EQ(g.store.getInt("boxes", -1), 0) << "its prize credited";
  std::vector<std::string> pressed = g.pressed();
  pressed.erase(std::unique(pressed.begin(), pressed.end()), pressed.end());
  EXPECT_EQ(pressed, (std::vector<std::string>{"btnopenbox", "btnclosebox", "btnplay"}));
}

}  // namespace
