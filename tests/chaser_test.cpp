// The chaser behind the character: it closes in, follows a little to one side for 6.4 s
// and drops out of view; a stumble while it is close is the catch, one after it dropped
// out calls it back; one contact counts once within 0.1 s; the catch stands it beside the
// character, turned to it, one hand reaching for it; on a hoverboard the catch costs
// nothing; and the trace shows where it is and what it counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameTrace.h"
#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Trace.h"
#include "progress/managerdata.h"
#include "scene/chaser.h"
#include "support/RunScene.h"
#include "ui/UImanager.h"

namespace {

using Json = vq::Trace::Json;
using testsupport::RunScene;

// The character in a run (without the track) with the chaser behind it and the menus
// that a catch reports the loss to; the trace collects every frame.
class Chase : public ::testing::Test {
 protected:
  Chase() : s(false) {
    s.world.services().trace = &trace;
    installGameTrace(trace, s.world);
    s.world.create("UImanager").add<UImanager>();
    buildChaser(s.world);
    ship.setTag("ship");
    s.run().isplay = true;
    s.run().speedmuving = 16;
    s.frames(1);
  }
  ~Chase() override { s.world.services().trace = nullptr; }

  emty& chaser() { return *s.world.instance<emty>(); }
  ChaseState& chase() { return s.world.context<ChaseState>(); }
  vq::Animator& amin() { return *chaser().amin.get(); }
  bool shown() { return chaser().con->activeSelf() && chaser().conhat->activeSelf(); }
  // Units behind the character.
  float behind() { return s.position().z - chaser().object().position().z; }

  // The chaser called as a run's start sequence calls it.
  void callChaser() { chaser().startRoutine(chaser().animationrunplay()); }
  // As the chaser stands once it has dropped out.
  void droppedOut() {
    chase().emty.die = 0;
    chase().folow.distance = 10;
    chaser().con->setActive(false);
    chaser().conhat->setActive(false);
  }
  // The character touches the side of a train: a bump, and a stumble if the gate is open.
  void bump() { s.player().onContactBegin({nullptr, &ship}); }
  // Game seconds at the time scale 1.
  void seconds(float t) { s.seconds(t); }
  // Frames until the condition holds, at most `limit` seconds; the seconds it took, or -1.
  template <class F>
  float secondsUntil(F holds, float limit) {
    for (int frame = 0; frame <= static_cast<int>(limit * 60); ++frame) {
      if (holds()) return static_cast<float>(frame) / 60.0f;
      s.frames(1);
    }
    return -1;
  }

  // The chaser members and the chaser's events of the frames traced so far.
  std::vector<Json> chaserLines() {
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line)["chaser"]);
    return lines;
  }
  std::vector<Json> events() {
    std::vector<Json> found;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      const Json parsed = Json::parse(line);
      for (const Json& e : parsed["ev"])
        if (e["ev"] == "stumble" || e["ev"] == "catch" || e["ev"] == "death") found.push_back(e);
    }
    return found;
  }

  RunScene s;
  std::ostringstream out;
  vq::Trace trace{out};
  vq::SceneObject& ship = s.world.create("ship");
};

TEST_F(Chase, ClosesInFollowsForSixSecondsAndDropsOutOfView) {
  EXPECT_FALSE(shown()) << "no chaser before a run calls it";
  EXPECT_FLOAT_EQ(behind(), 20.0f);
  callChaser();
  s.frames(1);
  EXPECT_TRUE(shown());
  // 0.2 a frame from 20 to 2 behind, in 90 frames.
  EXPECT_NEAR(secondsUntil([&] { return behind() <= 2.0f; }, 3), 1.5f, 0.05f);
  EXPECT_FLOAT_EQ(behind(), 2.0f);
  s.frames(1);
  EXPECT_TRUE(amin().getBool("play"));
  EXPECT_EQ(chase().emty.die, 1);

  // Close for 32 waits of 0.2 s, then counted out; still shown for 2 s more, while it
  // falls back to 10 behind, then hidden.
  const float followed = secondsUntil([&] { return chase().emty.die == 0; }, 8);
  EXPECT_GE(followed, 6.4f);
  EXPECT_LE(followed, 7.0f);
  seconds(1.9f);
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(behind(), 2.0f);
  const float fallingBack = secondsUntil([&] { return !shown(); }, 3);
  EXPECT_GT(fallingBack, 1.0f);
  EXPECT_LT(fallingBack, 1.8f);
  EXPECT_FLOAT_EQ(behind(), 10.0f);
  EXPECT_TRUE(s.run().isplay);
}

// Out of the camera's line to the character: to its right in the left lane, to its left in
// the others, the sides of the catch.
TEST_F(Chase, FollowsALittleToOneSideOfTheCharacter) {
  callChaser();
  const struct { float x, side; } lanes[] = {{-2.5f, 0.6f}, {0.0f, -0.6f}, {2.5f, -0.6f}, {-2.5f, 0.6f}};
  for (const auto& lane : lanes) {
    SCOPED_TRACE(testing::Message() << "x " << lane.x);
    s.placeAt({lane.x, s.position().y, s.position().z});
    seconds(2.5f);
    EXPECT_NEAR(chaser().object().position().x, lane.x + lane.side, 0.03f);
  }
}

struct SecondStumble {
  const char* phase;
  float after;  // seconds after the first stumble
};

void PrintTo(const SecondStumble& c, std::ostream* out) {
  *out << "during the " << c.phase;
}

class ChaseSecondStumble : public Chase, public ::testing::WithParamInterface<SecondStumble> {};

TEST_P(ChaseSecondStumble, WhileTheChaserIsCloseIsTheCatchAndEndsTheRun) {
  droppedOut();
  bump();
  EXPECT_EQ(chase().emty.die, 1) << "the first only calls it back";
  seconds(GetParam().after);
  ASSERT_TRUE(s.run().isplay);
  bump();
  EXPECT_FALSE(s.run().isplay);
  EXPECT_TRUE(s.anim("die"));
  EXPECT_TRUE(amin().getBool("cut"));
  EXPECT_EQ(chase().emty.die, 0);
  s.frames(1);
  trace.endFrame(s.world);
  const std::vector<Json> expected = {Json::parse(R"({"ev":"stumble","n":1})"),
                                      Json::parse(R"({"ev":"stumble","n":2})"), Json::parse(R"({"ev":"catch"})"),
                                      Json::parse(R"({"ev":"death"})")};
  const std::vector<Json> seen = events();
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(std::vector<Json>(seen.begin(), seen.begin() + 4), expected);
  // Frozen where the catch found it, the run stays lost.
  seconds(8);
  EXPECT_FALSE(s.run().isplay);
  EXPECT_TRUE(shown());
}

INSTANTIATE_TEST_SUITE_P(Phases, ChaseSecondStumble,
                         ::testing::Values(SecondStumble{"approach", 0.3f}, SecondStumble{"follow", 4.0f}),
                         [](const auto& param) { return std::string(param.param.phase); });

TEST_F(Chase, ADeadlyFaceWhileTheChaserIsCloseIsOneCatchAndOneDeath) {
  callChaser();
  seconds(2);
  vq::SceneObject& front = s.world.create("front");
  front.setTag("die");
  s.player().onContactBegin({nullptr, &front});
  EXPECT_FALSE(s.run().isplay);
  s.frames(1);
  trace.endFrame(s.world);
  const std::vector<Json> expected = {Json::parse(R"({"ev":"stumble","n":2})"), Json::parse(R"({"ev":"catch"})"),
                                      Json::parse(R"({"ev":"death"})")};
  EXPECT_EQ(events(), expected);
}

TEST_F(Chase, AStumbleAfterTheDropOutOnlyCallsItBack) {
  droppedOut();
  bump();
  EXPECT_TRUE(s.run().isplay);
  EXPECT_EQ(chase().emty.die, 1);
  s.frames(1);
  EXPECT_TRUE(shown());
  EXPECT_NEAR(secondsUntil([&] { return behind() <= 2.0f; }, 2), 0.67f, 0.05f) << "up from 10 behind";
  EXPECT_FALSE(amin().getBool("cut"));
}

TEST_F(Chase, AChaserCalledBackAsItDropsOutStaysForItsOwnFollow) {
  callChaser();
  ASSERT_GT(secondsUntil([&] { return chase().emty.die == 0; }, 9), 0);
  seconds(1);
  bump();
  // The first call would have hidden it by now and counted it out again.
  seconds(3);
  EXPECT_TRUE(shown());
  EXPECT_EQ(chase().emty.die, 1);
  EXPECT_FLOAT_EQ(behind(), 2.0f);
  bump();
  EXPECT_FALSE(s.run().isplay);
}

TEST_F(Chase, OneContactCountsOnceWithinATenthOfASecond) {
  droppedOut();
  bump();
  ASSERT_EQ(chase().emty.die, 1);
  EXPECT_FALSE(chase().emty.alowcallhere);
  // Six frames are 0.1 s: closed for five, open after seven.
  for (int frame = 1; frame <= 5; ++frame) {
    s.frames(1);
    bump();
    EXPECT_EQ(chase().emty.die, 1) << "frame " << frame;
    EXPECT_TRUE(s.run().isplay);
  }
  s.frames(2);
  EXPECT_TRUE(chase().emty.alowcallhere);
  bump();
  EXPECT_FALSE(s.run().isplay);
}

struct CatchPlace {
  float x;     // the character's lane
  float side;  // the chaser's x from the character's
  float yaw;   // the chaser's facing, [0, 360)
  vq::Animator::Hand hand;
};

void PrintTo(const CatchPlace& c, std::ostream* out) {
  *out << "in the lane at x " << c.x;
}

class ChaseCatch : public Chase, public ::testing::WithParamInterface<CatchPlace> {};

TEST_P(ChaseCatch, StandsTheChaserBesideTheCharacterTurnedToItReachingWithOneHand) {
  const CatchPlace place = GetParam();
  s.placeAt({place.x, s.position().y, s.position().z});
  callChaser();
  seconds(2);
  bump();
  ASSERT_FALSE(s.run().isplay);
  seconds(3);
  const vq::Vec3 at = s.position();
  EXPECT_EQ(at.x, place.x);
  EXPECT_NEAR(chaser().object().position().x, at.x + place.side, 0.01f);
  EXPECT_FLOAT_EQ(behind(), 0.5f);
  EXPECT_NEAR(chaser().object().eulerAngles().y, place.yaw, 0.01f);
  const bool right = place.hand == vq::Animator::Hand::Right;
  EXPECT_EQ(chase().ikEmty.iklegth1, right ? 1.0f : 0.0f);
  EXPECT_EQ(chase().ikEmty.iklegth, right ? 0.0f : 1.0f);
  // The character's model turned back to face the chaser.
  EXPECT_NEAR(s.player().playermodol->eulerAngles().y, 180.0f, 0.01f);

  // The reaching hand's target is the grab point on the character, and its arm, which
  // hangs along its own -y, points there.
  const vq::SceneObject& grab = *s.world.instance<IkEmty>()->maintaget.get();
  const vq::Animator::HandTarget target = amin().handTarget(place.hand);
  EXPECT_EQ(target.positionWeight, 1.0f);
  EXPECT_LT(glm::length(target.position - grab.position()), 1e-4f);
  const vq::SceneObject& arm = *chaser().con->findChild(right ? "figure/hips/torso/armR" : "figure/hips/torso/armL");
  const vq::Vec3 pointing = arm.rotation() * vq::Vec3(0, -1, 0);
  EXPECT_GT(glm::dot(pointing, glm::normalize(grab.position() - arm.position())), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Lanes, ChaseCatch,
                         ::testing::Values(CatchPlace{-2.5f, 0.5f, 200.0f, vq::Animator::Hand::Right},
                                           CatchPlace{0.0f, -1.3f, 120.0f, vq::Animator::Hand::Left},
                                           CatchPlace{2.5f, -1.3f, 120.0f, vq::Animator::Hand::Left}));

TEST_F(Chase, OnAHoverboardTheCatchIsOnlyPlayedAndTheRunGoesOn) {
  callChaser();
  seconds(2);
  s.run().van = true;
  chaser().startatact();
  EXPECT_TRUE(amin().getBool("cut"));
  EXPECT_FLOAT_EQ(chase().folow.distance, 0.5f);
  EXPECT_TRUE(s.run().isplay);
  EXPECT_FALSE(s.anim("die"));
  EXPECT_EQ(chase().emty.die, 0);
  s.frames(1);
  trace.endFrame(s.world);
  for (const Json& e : events()) EXPECT_NE(e["ev"], "death");
}

TEST_F(Chase, ARunEndingDuringTheFollowLeavesTheCountAndTheChaserAsTheyWere) {
  callChaser();
  seconds(4);
  s.player().Enterdieinfart();
  seconds(8);
  EXPECT_EQ(chase().emty.die, 1);
  EXPECT_TRUE(shown());
}

TEST_F(Chase, UndoingTheCatchTurnsTheChaserBackAndLetsItCatchAgain) {
  callChaser();
  seconds(2);
  bump();
  seconds(1);
  chaser().ResutTranformemty();
  EXPECT_FALSE(amin().getBool("cut"));
  EXPECT_EQ(chase().ikEmty.iklegth + chase().ikEmty.iklegth1, 0.0f);
  EXPECT_NEAR(chaser().object().eulerAngles().y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(chase().folow.distance, 10.0f);
  s.frames(1);
  EXPECT_FLOAT_EQ(behind(), 10.0f);
  chaser().OnanimationCash();
  s.frames(1);
  trace.endFrame(s.world);
  int catches = 0;
  for (const Json& e : events()) catches += e["ev"] == "catch";
  EXPECT_EQ(catches, 2);
}

TEST_F(Chase, TheRunStartFromTheMenuStopsItsRunOnceItIsTwoBehind) {
  chaser().startRoutine(chaser().intheplay());
  chaser().actac();
  s.frames(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(amin().getBool("play"));
  ASSERT_GT(secondsUntil([&] { return !chase().emty.isactac; }, 3), 0);
  EXPECT_LE(behind(), 2.0f);
  EXPECT_FALSE(amin().getBool("play"));
}

TEST_F(Chase, TheTraceCarriesWhereItIsWhetherItShowsAndItsCount) {
  trace.endFrame(s.world);
  callChaser();
  seconds(2);
  trace.endFrame(s.world);
  const std::vector<Json> lines = chaserLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["shown"], false);
  EXPECT_EQ(lines[1]["shown"], true);
  EXPECT_EQ(lines[1]["die"], 1);
  EXPECT_NEAR(lines[1]["pos"][2].get<double>(), s.position().z - 2, 1e-4);
  std::istringstream in(out.str());
  std::string first;
  std::getline(in, first);
  std::vector<std::string> members;
  const Json line = Json::parse(first);
  for (const auto& [key, value] : line.items()) members.push_back(key);
  const auto timers = std::find(members.begin(), members.end(), "timers");
  ASSERT_NE(timers, members.end());
  EXPECT_EQ(*(timers + 1), "chaser");
}

// The grab point follows the selected character; with "santa" it stays the one before.
TEST(ChaseGrabPoint, IsOnTheSelectedCharacterAndSantaKeepsTheOneBefore) {
  RunScene s(false);
  buildChaser(s.world);
  s.frames(1);
  IkEmty& hands = *s.world.instance<IkEmty>();
  managerdata& store = *s.world.instance<managerdata>();
  const struct {
    const char* character;
    const vq::ObjectRef& point;
  } cases[] = {{"nvgirl", hands.positionmangnetlgirl},
               {"santa", hands.positionmangnetlgirl},
               {"nvgau", hands.positionmangnetlgau},
               {"nvchinh", hands.positionmangnetl}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.character);
    store.Setnowcharacter(c.character);
    hands.sEttaget();
    ASSERT_TRUE(c.point);
    EXPECT_EQ(hands.maintaget.get(), c.point.get());
  }
  EXPECT_TRUE(s.world.find("player")->findChild("nvgau/figure/hips/torso/chasergrab"));
}

}  // namespace
