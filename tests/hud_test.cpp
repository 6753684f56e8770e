// The in-run display: bars closing when their flags clear, the trace's timers, the speed-up
// steps, the headstart button and the counters' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameTrace.h"
#include "core/Button.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "support/HudScene.h"
#include "ui/CounterText.h"

namespace {

using Power = UImanager::Power;
using testsupport::HudScene;

TEST(HudTimers, ClearedFlagsEndEveryBarAtItsNextTick) {
  HudScene scene;
  for (Power p : {Power::hutcoin, Power::x2coin, Power::giay}) scene.start(p);
  scene.seconds(1);
  scene.menus().DeleteAllSlider();
  scene.run().hutcoin = scene.run().x2coin = scene.run().giay = false;
  // The bars find out about the cleared flags at their own ticks, so the check has to wait for
  // one.
  scene.seconds(0.15f);
  for (Power p : {Power::hutcoin, Power::x2coin, Power::giay}) {
    EXPECT_FALSE(scene.barShows(p)) << UImanager::flagName(p);
    EXPECT_LT(scene.menus().secondsLeft(p), 0.0f);
  }
}

TEST(HudTrace, TimersCarryTheSecondsLeftOnEachRunningBarByFlagName) {
  HudScene scene;
  std::ostringstream out;
  vq::Trace trace(out);
  installGameTrace(trace, scene.world());
  // Written before any power starts, so that the first line shows an empty timers object and not a
  // missing one.
  trace.endFrame(scene.world());
  scene.start(Power::x2coin);
  scene.start(Power::baylongcoin);
  scene.seconds(2.5f);
  trace.endFrame(scene.world());
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(vq::Trace::Json::parse(first)["timers"], vq::Trace::Json::object());
  const auto line = vq::Trace::Json::parse(second);
  // After 2.5 s at level 0, x2coin has 10 - 2.5 = 7.5 left, and the flight, with its 3 s hold, 13
  // - 2.5 = 10.5.
  EXPECT_EQ(line["timers"], vq::Trace::Json::parse(R"({"x2coin":7.5,"baylongcoin":10.5})"));
  std::vector<std::string> members;
  // Collects the keys in the order they are held, because looking a member up by name says nothing
  // about its place: timers must come right after flags.
  for (const auto& [key, value] : line.items()) members.push_back(key);
  const auto flags = std::find(members.begin(), members.end(), "flags");
  ASSERT_NE(flags, members.end());
  EXPECT_EQ(*(flags + 1), "timers");
}

// The state before a call and the state expected after it; speedUp changes scale and threshold in
// place.
struct SpeedUp {
  float scale;
  int threshold;
  int score;
  float scaleAfter;
  int thresholdAfter;
};

TEST(HudSpeedUp, TheGameSpeedsUpByAStepEachTimeTheScorePassesTheDoublingThreshold) {
  // A step adds 0.05 and doubles the threshold. It needs a score above the threshold and a scale
  // of at most 1.1, so 1.15 stays put whatever the score.
  const SpeedUp cases[] = {
      {1.0f, 5000, 5000, 1.0f, 5000},  // reaching the threshold is not passing it
      {1.0f, 5000, 5001, 1.05f, 10000},         {1.05f, 10000, 10001, 1.1f, 20000},
      {1.0999999f, 20000, 20001, 1.15f, 40000},  // 1.05 + 0.05 in floats, still at most 1.1
      {1.15f, 40000, 1000000, 1.15f, 40000},     // the last step
      {0.8f, 1000, 1001, 0.85f, 2000},
  };
  for (const SpeedUp& c : cases) {
    float scale = c.scale;
    int threshold = c.threshold;
    UImanager::speedUp(scale, threshold, c.score);
    EXPECT_FLOAT_EQ(scale, c.scaleAfter) << c.scale << " at " << c.score;
    EXPECT_EQ(threshold, c.thresholdAfter) << c.scale << " at " << c.score;
  }

  // From the start sequence's 0.8 and 1000: seven steps, one a frame, to 1.15.
  float scale = 0.8f;
  int threshold = 1000;
  int steps = 0;
  // Each call takes at most one step. Passing 1000, 2000, 4000 and so on up to 64000 makes seven:
  // the threshold ends at 1000 * 128 and the scale at 0.8 + 7 * 0.05 = 1.15.
  for (int score = 0; score <= 70000; score += 500) steps += UImanager::speedUp(scale, threshold, score);
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(threshold, 128000);
  EXPECT_NEAR(scale, 1.15f, 1e-5f);
}

TEST(HudHeadstart, NoStoredHeadstartNoButton) {
  HudScene scene;
  // Six seconds at 60 frames each, longer than the stretch from about 2 s to 5 s in which a stored
  // headstart gets its button.
  for (int i = 0; i < 6 * 60; ++i) {
    scene.frames(1);
    ASSERT_FALSE(scene.menus().btnitemfly->activeSelf());
  }
}

TEST(HudHeadstart, TheButtonIsOfferedForThreeSecondsAndEachTapSpendsOneHeadstart) {
  HudScene scene([](managerdata& data) { data.SaveFly(3); });
  vq::SceneObject& button = *scene.menus().btnitemfly.get();
  vq::Label& count = *scene.menus().CountItemFly.get();
  scene.seconds(1.9f);
  EXPECT_FALSE(button.activeSelf());
  scene.seconds(0.2f);
  ASSERT_TRUE(button.activeSelf());
  EXPECT_EQ(count.text, "3");

  button.get<vq::Button>()->click();
  EXPECT_EQ(scene.data().GetFly(), 2);
  EXPECT_EQ(count.text, "2");
  EXPECT_TRUE(scene.run().usingbayitembuy);
  // Locked for a second.
  scene.seconds(0.5f);
  // Half a second after the first tap the click is ignored and spends nothing; the next one, 1.1 s
  // after the first tap, counts.
  button.get<vq::Button>()->click();
  EXPECT_EQ(scene.data().GetFly(), 2);
  scene.seconds(0.6f);
  button.get<vq::Button>()->click();
  EXPECT_EQ(scene.data().GetFly(), 1);
  EXPECT_EQ(count.text, "1");

  // About 5.2 s into the run. One headstart is still stored, so the button goes because its time
  // is up, and the taps did not prolong it.
  scene.seconds(2);
  EXPECT_FALSE(button.activeSelf()) << "offered for 3 s only";
}

TEST(HudHeadstart, NoTapOutsideARun) {
  HudScene scene([](managerdata& data) { data.SaveFly(1); });
  // Waits until the button would be on offer, so that only the ended run can be what refuses the
  // tap.
  scene.seconds(2.1f);
  scene.run().isplay = false;
  scene.menus().btnitemfly->get<vq::Button>()->click();
  EXPECT_EQ(scene.data().GetFly(), 1);
}

TEST(HudRewardBackground, TurnsWhileThePlayButtonShows) {
  HudScene scene;
  UImanager& menus = scene.menus();
  vq::SceneObject& play = scene.world().create("btnplay");
  vq::SceneObject& glow = scene.world().create("rewardbg");
  menus.btnplay = &play;
  menus.rewardbg = &glow;
  // Degrees per second. At 60 frames a second one frame turns half a degree, so the tolerance of 1
  // allows for a frame or two.
  menus.rewardbgRotatespeed = 30;
  scene.seconds(1);
  EXPECT_NEAR(glow.localEulerAngles().z, 30.0f, 1.0f);
  play.setActive(false);
  scene.seconds(1);
  // With the play button hidden the angle stays where it was, instead of reaching 60.
  EXPECT_NEAR(glow.localEulerAngles().z, 30.0f, 1.0f);
}

struct Counter {
  int value;
  const char* score;
  const char* coins;
};

TEST(HudCounters, LeadingZerosByTheNumbersLength) {
  // A score of one digit is padded to five places and a longer one to six. Coins are padded to
  // four places up to 999, get one zero in front at four digits, and none from five digits on.
  const Counter cases[] = {
      {0, "00000", "0000"},         {7, "00007", "0007"},
      {12, "000012", "0012"},       {123, "000123", "0123"},
      {1234, "001234", "01234"},    {12345, "012345", "12345"},
      {123456, "123456", "123456"}, {1234567, "1234567", "1234567"},
  };
  // Starts longer than any result and is reused throughout, so leftovers of the previous text
  // would show.
  std::string text = "something longer than any counter";
  for (const Counter& c : cases) {
    writeScore(text, c.value);
    EXPECT_EQ(text, c.score);
    writeCoins(text, c.value);
    EXPECT_EQ(text, c.coins);
  }
}

TEST(HudCounters, TheLabelsShowTheRunsScoreAndCoins) {
  HudScene scene;
  scene.run().coin = 42;
  scene.seconds(1);
  // Despite its name, cointxt shows the score; the coins are in coinmain.
  const std::string& score = scene.menus().cointxt->text;
  // Six characters mean that the score has at least two digits by now, since a single digit would
  // give five.
  EXPECT_EQ(score.size(), 6u);
  // Written before or after the character moved this frame.
  EXPECT_NEAR(std::stoi(score), scene.run().coinmuving, 5);
  EXPECT_EQ(scene.menus().coinmain->text, "0042");
}

}  // namespace
