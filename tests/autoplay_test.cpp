// The autoplayer: how it reads a few boxes of track, and a run it steers end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Physics.h"
#include "core/World.h"
#include "harness/Autoplayer.h"
#include "harness/AutoplayerPlan.h"
#include "run/run.h"
#include "support/RunVelquor.h"

namespace {

using namespace velquor::autoplay;

constexpr float kFrame = 1.0f / 60.0f;

// The game's parts, as docs/track-objects.md measures them, with z from the front.
Box part(Part kind, float x, float y0, float y1, float z0, float z1, float halfWidth = 1.1f) {
  return {{x - halfWidth, y0, z0}, {x + halfWidth, y1, z1}, kind};
}
Box lowBarrier(float x, float z) {
  return part(Part::solid, x, 0.0f, 1.0f, z, z + 0.5f);
}
Box highBarrier(float x, float z) {
  return part(Part::solid, x, 1.3f, 2.4f, z, z + 0.5f, 1.0f);
}
// A standing train: its front and body, and its roof.
void addTrain(std::vector<Box>& track, float x, float z) {
  track.push_back(part(Part::solid, x, 0.0f, 2.9f, z, z + 8.0f));
  track.push_back(part(Part::roof, x, 2.9f, 3.2f, z, z + 8.0f));
}
// A train with a ramp from the ground at z up to roof height at z + 6, and a flat top after.
void addRampTrain(std::vector<Box>& track, float x, float z) {
  track.push_back(part(Part::ramp, x, -0.15f, 3.2f, z - 0.05f, z + 6.1f, 1.0f));
  track.push_back(part(Part::roof, x, 2.9f, 3.2f, z + 6.0f, z + 8.0f, 1.0f));
}

// A character running at 16 on the ground of a lane, read once a frame at 60 frames a second.
Runner runnerAt(float x, float z) {
  Runner r;
  r.at = {x, 0.965f, z};
  r.feet = 0.0f;
  r.speed = 16.0f;
  r.gravity = 40.0f;
  r.latency = 2 * kFrame;
  r.gesture = 3 * kFrame;
  return r;
}

// Runs the character on from z until decide asks for a gesture; the distance it had left
// to the point ahead, or -1 when none came.
float distanceWhenItActs(const std::vector<Box>& track, float x, float z, float ahead, Gesture& gesture) {
  Runner r = runnerAt(x, z);
  for (int frame = 0; frame < 300 && r.at.z < ahead; ++frame) {
    gesture = decide(track, r);
    if (gesture != Gesture::none) return ahead - r.at.z;
    r.at.z += r.speed * kFrame;
  }
  gesture = Gesture::none;
  return -1;
}

TEST(AutoplayPlan, JumpsLowBarriersAndRollsUnderHighOnesInTime) {
  // Barriers across all three lanes, so that no lane change avoids them.
  struct Case {
    const char* what;
    Box (*barrier)(float x, float z);
    Gesture expected;
    float low, high;  // the distance to the barrier's front when the gesture comes
  };
  const Case cases[] = {
      // The jump is timed to be at its top over the barrier, 0.375 s after it leaves the
      // ground, two frames after the decision.
      {"low barrier", lowBarrier, Gesture::up, 5.0f, 7.0f},
      // The roll comes just before the barrier, as late as it safely can.
      {"high barrier", highBarrier, Gesture::down, 1.5f, 3.5f},
      {"higher barrier", [](float x, float z) { return part(Part::solid, x, 1.3f, 3.4f, z, z + 0.5f, 1.0f); },
       Gesture::down, 1.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gesture gesture;
    const float left =
        distanceWhenItActs({c.barrier(-2.5f, 40), c.barrier(0, 40), c.barrier(2.5f, 40)}, 0, 0, 40, gesture);
    EXPECT_EQ(gesture, c.expected);
    EXPECT_GE(left, c.low);
    EXPECT_LE(left, c.high);
  }
}

TEST(AutoplayPlan, ReadsWhatAPlayerCannotPassAndWhatNeedsNothing) {
  struct Case {
    const char* what;
    std::vector<Box> track;
    float openFor;
    int moves;
  };
  std::vector<Box> train;
  addTrain(train, 0, 20);
  std::vector<Box> rampAndTrains;
  addRampTrain(rampAndTrains, 0, 10);
  addTrain(rampAndTrains, 0, 18);
  addTrain(rampAndTrains, 0, 26);
  // Roofs 8 apart: a jump from the end of one lands on the next.
  std::vector<Box> roofGap = rampAndTrains;
  addTrain(roofGap, 0, 42);
  const Case cases[] = {
      {"a train's front", train, 20.0f, 0},
      {"a bridge deck overhead", {part(Part::solid, 0, 5.4f, 6.2f, 20, 23, 5.2f)}, kHorizon, 0},
      {"a pole between two lanes", {part(Part::solid, 1.25f, 0, 5.5f, 20, 20.3f, 0.15f)}, kHorizon, 0},
      {"a ramp onto the train behind it", rampAndTrains, kHorizon, 0},
      {"the gap between two roofs", roofGap, kHorizon, 1},
      {"two high barriers a step apart: one roll cannot cover both",
       {highBarrier(0, 20), highBarrier(0, 28), lowBarrier(0, 36)},
       kHorizon,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LanePlan plan = planLane(c.track, 0, runnerAt(0, 0));
    EXPECT_FLOAT_EQ(plan.openFor, c.openFor);
    EXPECT_EQ(plan.moves, c.moves);
  }
}

TEST(AutoplayPlan, LeavesALaneThatClosesForTheOneThatStaysOpen) {
  std::vector<Box> track;
  addTrain(track, 0, 30);
  addTrain(track, -2.5f, 26);
  Gesture gesture;
  distanceWhenItActs(track, 0, 0, 30, gesture);
  EXPECT_EQ(gesture, Gesture::right);

  // Not while the lane beside is still blocked right next to the character.
  track.push_back(part(Part::solid, 2.5f, 0, 2.9f, -4, 4));
  EXPECT_FALSE(clearAcross(track, runnerAt(0, 0), 2.5f));
  EXPECT_EQ(decide(track, runnerAt(0, 0)), Gesture::none);
  EXPECT_TRUE(clearAcross(track, runnerAt(0, 6), 2.5f));
}

TEST(AutoplayPlan, CrossesNoPoleOnTheWay) {
  const std::vector<Box> pole{part(Part::solid, 1.25f, 0, 5.5f, 2.5f, 2.8f, 0.15f)};
  EXPECT_FALSE(clearAcross(pole, runnerAt(0, 0), 2.5f)) << "the pole is reached during the change";
  EXPECT_TRUE(clearAcross(pole, runnerAt(0, 0), -2.5f)) << "the other way is free";
  EXPECT_TRUE(clearAcross(pole, runnerAt(0, -10), 2.5f)) << "the change is over before the pole";
}

TEST(AutoplayPlan, SwipesOnDuringALaneChangeWhenTheFarLaneIsTheWayOut) {
  std::vector<Box> track;
  addTrain(track, 0, 10);
  addTrain(track, -2.5f, 6);
  Runner r = runnerAt(-2.0f, 0);
  r.velocity.x = 15.0f;
  EXPECT_EQ(decide(track, r), Gesture::right);
  r.changeQueued = true;
  EXPECT_EQ(decide(track, r), Gesture::none) << "one swipe queued is enough";
}

// A moving train drives at 10 towards the character, which runs at 16: it is met where the
// two close the gap together, and one still waiting drives from the moment the character
// passes the point it starts at.
TEST(AutoplayPlan, MeetsAMovingTrainWhereTheClosingSpeedBringsIt) {
  struct Case {
    const char* what;
    float vz, drivesFrom;
    float openFor;
  };
  constexpr float kFront = 40.0f;
  const Case cases[] = {
      {"a standing train", 0.0f, -1e9f, kFront},
      {"a train driving now", -10.0f, -1e9f, kFront * 16 / 26},
      {"a train that drives once the character is at 20", -10.0f, 20.0f, 20 + (kFront - 20) * 16 / 26},
      {"a train that starts behind where it stands", -10.0f, 50.0f, kFront},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Box> track;
    addTrain(track, 0, kFront);
    for (Box& b : track) {
      b.vz = c.vz;
      b.drivesFrom = c.drivesFrom;
    }
    standStill(track, runnerAt(0, 0));
    EXPECT_NEAR(planLane(track, 0, runnerAt(0, 0)).openFor, c.openFor, 1e-3f);
  }
}

// With the super sneakers the capsule stays low: a high barrier is run under, and while they
// last a low one is jumped with their jump, which is up sooner.
TEST(AutoplayPlan, RunsUnderHighBarriersInTheSuperSneakers) {
  Runner sneakers = runnerAt(0, 0);
  sneakers.lowFor = 5;
  sneakers.jump = {tuning::kSneakerJumpSpeed, tuning::kSneakerJumpGravity, tuning::kSneakerTop - 0.95f,
                   tuning::kSneakerFallGravity};
  const std::vector<Box> high{highBarrier(0, 20)};
  EXPECT_EQ(planLane(high, 0, runnerAt(0, 0)).moves, 1) << "a roll";
  EXPECT_EQ(planLane(high, 0, sneakers).moves, 0);
  const std::vector<Box> low{lowBarrier(0, 20)};
  const LanePlan plain = planLane(low, 0, runnerAt(0, 0));
  const LanePlan inSneakers = planLane(low, 0, sneakers);
  ASSERT_EQ(inSneakers.next, Move::jump);
  EXPECT_GT(inSneakers.nextIn, plain.nextIn) << "its top comes sooner after lift-off";
  sneakers.lowFor = 0.5f;
  EXPECT_EQ(planLane(high, 0, sneakers).moves, 1) << "the sneakers are off before the barrier";
}

// High in a flight nothing is in the way; when the trail's end comes near, the character
// steers for a lane where it lands clear of the trains.
TEST(AutoplayPlan, LandsAFlightInALaneThatIsClear) {
  std::vector<Box> track;
  addTrain(track, 0, 30);
  addTrain(track, 2.5f, 30);
  addTrain(track, 0, 38);
  addTrain(track, 2.5f, 38);
  Runner flying = runnerAt(0, 0);
  flying.at.y = 14.9f;
  flying.feet = 13.9f;
  flying.flying = true;
  flying.levelFor = 5;
  EXPECT_EQ(decide(track, flying), Gesture::none) << "the fall comes far beyond the trains";

  // The trail ends 16 ahead: the fall brings the character down in front of the trains.
  flying.levelFor = 1;
  EXPECT_LT(planLane(track, 0, flying).openFor, 31.0f);
  EXPECT_FLOAT_EQ(planLane(track, -2.5f, flying).openFor, kHorizon);
  EXPECT_EQ(decide(track, flying), Gesture::left);
}

// A row of standing trains whose roofs make one path from z on.
void addTrainRow(std::vector<Box>& track, float x, float z) {
  for (int i = 0; i < 6; ++i) addTrain(track, x, z + 8.0f * i);
}

// A lane change hops only when the character is still at roof height as the change sets
// off: one falling off a roof's end is below that by then, and the hop that would have
// carried it onto the trains beside is not counted on.
TEST(AutoplayPlan, CountsOnARoofHopOnlyAtRoofHeightWhenTheChangeSetsOff) {
  std::vector<Box> track;
  addTrainRow(track, 0, 6);
  addTrainRow(track, 2.5f, 6);
  addTrain(track, -2.5f, 30);
  Runner high = runnerAt(-2.5f, 0);
  high.gravity = 15.0f;
  high.at.y = 4.1f;
  high.feet = 3.15f;
  EXPECT_EQ(decide(track, high), Gesture::right) << "the hop lands on the roofs beside";

  Runner falling = high;
  falling.at.y = 3.98f;
  falling.feet = 3.03f;
  falling.velocity.y = -2.1f;
  EXPECT_EQ(decide(track, falling), Gesture::none) << "below the hop's height it would run into the front";
}

// The lane snap at a change's end stops the rise of a hop: the feet fall from rest after it.
TEST(AutoplayPlan, AHopFallsFromRestOnceTheLaneChangeSnaps) {
  std::vector<Box> track;
  addTrainRow(track, 0, 11);
  Runner hop = runnerAt(0, 0);
  hop.gravity = 15.0f;
  hop.at.y = 4.15f;
  hop.feet = 3.2f;
  hop.velocity.y = tuning::kRoofHopSpeed;
  EXPECT_FLOAT_EQ(planLane(track, 0, hop).openFor, kHorizon) << "a hop not stopped lands on the roofs";
  hop.snapsIn = 0.24f;
  EXPECT_FLOAT_EQ(planLane(track, 0, hop).openFor, 11.0f) << "stopped, it falls short of them onto the front";
}

// A jump from a roof waits for a hop that has not come down yet, when there is time for it
// before the gap.
TEST(AutoplayPlan, AJumpWaitsForTheFeetToBeDown) {
  std::vector<Box> track;
  addTrain(track, 0, -6);
  addTrain(track, 0, 2);
  addTrainRow(track, 0, 13);
  Runner hop = runnerAt(0, 0);
  hop.gravity = 15.0f;
  hop.at.y = 5.45f;
  hop.feet = 4.5f;
  const LanePlan plan = planLane(track, 0, hop);
  EXPECT_FLOAT_EQ(plan.openFor, kHorizon) << "the gap after the roof is jumped";
  EXPECT_EQ(plan.next, Move::jump);
  EXPECT_GT(plan.nextIn, 0.38f) << "once the feet are down";
}

// The autoplayer reads the bounds of a part again only when the part, an ancestor or its
// shape changed: each of those brings a barrier into the lane, and it must jump.
TEST(Autoplayer, SeesAPartThatMovedOrChangedShape) {
  struct Case {
    const char* what;
    float patternZ;  // where the part's pattern starts
    bool flat;       // the part starts as a plate on the ground, run over
    void (*change)(vq::SceneObject& pattern, vq::SceneObject& part, float aheadZ);
  };
  const Case cases[] = {
      {"its pattern moves ahead of the character", 400, false,
       [](vq::SceneObject& pattern, vq::SceneObject&, float z) {
         pattern.setLocalPosition({0, 0, z});
       }},
      {"it moves itself", 400, false,
       [](vq::SceneObject& pattern, vq::SceneObject& part, float z) {
         part.setLocalPosition({0, 0, z - pattern.localPosition().z});
       }},
      {"it grows from a plate to a barrier", 20, true,
       [](vq::SceneObject&, vq::SceneObject& part, float) {
         auto* box = part.get<vq::BoxCollider>();
         box->setCenter({0, 0.5f, 0});
         box->setSize({9, 1, 0.5f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vq::World world;
    vq::SceneObject& player = world.create("player");
    player.setLocalPosition({0, 1, 0});
    player.add<vq::CapsuleCollider>();
    vq::SceneObject& pattern = world.create("pattern");
    pattern.setLocalPosition({0, 0, c.patternZ});
    vq::SceneObject& part = world.create("barrier", &pattern);
    part.setTag(tags::kDie);
    // Across the three lanes: no lane change avoids it.
    auto& box = part.add<vq::BoxCollider>();
    box.setCenter({0, c.flat ? 0.025f : 0.5f, 0});
    box.setSize({9, c.flat ? 0.05f : 1.0f, 0.5f});

    RunState& run = world.context<RunState>();
    run.isplay = true;
    run.speedmuving = 16;
    velquor::Autoplayer autoplayer;
    // Runs the character on at 16 a second; whether the autoplayer put a finger down.
    const auto frame = [&] {
      autoplayer.beforeFrame(world, world.time().unscaledTime() + kFrame);
      const bool pressed = world.input().pointer.held;
      world.frame(kFrame);
      player.setLocalPosition(player.localPosition() + vq::Vec3(0, 0, 16 * kFrame));
      return pressed;
    };
    bool pressed = false;
    for (int i = 0; i < 30; ++i) pressed |= frame();
    ASSERT_FALSE(pressed) << "nothing in the way yet";
    ASSERT_NEAR(player.localPosition().z + 12, 20, 0.1f) << "the plate is 12 ahead";
    c.change(pattern, part, player.localPosition().z + 12);
    for (int i = 0; i < 40 && !pressed; ++i) pressed |= frame();
    EXPECT_TRUE(pressed) << "a jump over the barrier";
  }
}

// The trace of a run, frame by frame.
std::vector<nlohmann::json> frames(const std::string& trace) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (auto j = nlohmann::json::parse(line); j.contains("frame")) lines.push_back(std::move(j));
  return lines;
}

TEST(AutoplayRun, RunsAMinuteAndTheTrackKeepsComing) {
  testsupport::TempDir dir;
  const auto run = testsupport::runVelquor("--headless --autoplay --seed 3 --seconds 67.5 --data-dir " +
                                           (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto lines = frames(testsupport::readFile(dir / "trace.jsonl"));
  ASSERT_FALSE(lines.empty());

  int lastPattern = 0, patterns = 0, bumps = 0;
  std::vector<double> segmentsAt;
  // The run is under way a moment after the start, at 16 a second of game time once the
  // start's ramp is over (the time scale is below 1 then).
  double startedAt = -1;
  for (const auto& l : lines) {
    if (startedAt < 0 && l["isplay"]) startedAt = l["gt"];
    if (startedAt >= 0) {
      ASSERT_TRUE(l["isplay"]) << "alive at frame " << l["frame"];
    }
    const double z = l["pos"][2];
    for (const auto& e : l["ev"]) {
      if (e["ev"] == "death") ADD_FAILURE() << "died at z " << z;
      if (e["ev"] == "contact" && e["tag"] != "wall" && e["tag"] != "headship" && e["tag"] != "upcamera") bumps++;
      // After the start layout, which the first threshold at 100 follows.
      if (e["ev"] == "segment" && z > 90) segmentsAt.push_back(z);
      if (e["ev"] == "pattern" && z > 90) {
        EXPECT_NE(e["n"].get<int>(), lastPattern) << "the same pattern twice in a row at z " << z;
        EXPECT_NEAR(e["z"].get<double>() - z, 96, 2) << "laid about 96 ahead";
        lastPattern = e["n"];
        patterns++;
      }
    }
  }
  ASSERT_GE(startedAt, 0);
  const double end = lines.back()["pos"][2];
  EXPECT_GT(end, 15 * (lines.back()["gt"].get<double>() - startedAt)) << "16 a second of game time";
  EXPECT_LE(bumps, 2) << "a careful player does not bump into the trains";
  // Slots follow the character's thresholds, 100 and then every 80 (one may wait for the
  // next), and most thresholds lay a pattern. A first game runs at the time scale 0.6:
  // a minute covers some 560.
  ASSERT_GE(segmentsAt.size(), 5u);
  EXPECT_NEAR(segmentsAt.front(), 100, 1.5);
  for (size_t i = 1; i < segmentsAt.size(); ++i) {
    const double steps = (segmentsAt[i] - segmentsAt[i - 1]) / 80;
    EXPECT_GE(steps, 0.98);
    EXPECT_NEAR(steps, std::round(steps), 0.02) << "at z " << segmentsAt[i];
  }
  EXPECT_GE(patterns, static_cast<int>(segmentsAt.size()) / 2);
}

}  // namespace
