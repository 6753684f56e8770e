// The game and the built-in player at the frame rates of real devices: 30, 60, 120 and
// 144 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Animator.h"
#include "harness/Script.h"
#include "run/run.h"
#include "support/RunScene.h"
#include "support/RunVelquor.h"

namespace {

constexpr int kFrameRates[] = {30, 60, 120, 144};

// What a right swipe, a jump and a roll do to the character on level ground.
struct Moves {
  double laneChangeEnds = -1;         // x first at the next lane's centre
  float x = 0;                        // where it ends up
  float jumpTop = 0;                  // the highest the object goes
  double landed = -1;                 // "jump" off again
  double rollFrom = -1, rollTo = -1;  // "nam" on
};

Moves playAt(int fps) {
  testsupport::RunScene s;
  std::istringstream script(
      "{\"t\":0.5,\"swipe\":\"right\"}\n{\"t\":1.5,\"swipe\":\"up\"}\n{\"t\":3,\"swipe\":\"down\"}\n");
  velquor::ScriptPlayer player(velquor::parseScript(script));
  const double start = s.world.time().unscaledTime();
  const float dt = 1.0f / static_cast<float>(fps);
  Moves m;
  while (s.world.time().unscaledTime() - start < 4) {
    player.beforeFrame(s.world, s.world.time().unscaledTime() - start + dt);
    s.world.frame(dt);
    const double t = s.world.time().unscaledTime() - start;
    const vq::Vec3 p = s.position();
    if (m.laneChangeEnds < 0 && p.x == 2.5f) m.laneChangeEnds = t;
    m.x = p.x;
    if (t > 1.5 && t < 3) m.jumpTop = std::max(m.jumpTop, p.y);
    if (t > 1.6 && m.landed < 0 && !s.anim("jump")) m.landed = t;
    if (s.anim("nam")) {
      if (m.rollFrom < 0) m.rollFrom = t;
      m.rollTo = t;
    }
  }
  return m;
}

// Times may differ by a frame at 30 frames a second and a physics step.
constexpr double kTimeTolerance = 1 / 30.0 + 0.02;

TEST(FrameRate, TheCharacterMovesAlikeAtEveryRate) {
  const Moves at60 = playAt(60);
  ASSERT_GT(at60.laneChangeEnds, 0.5);
  ASSERT_GT(at60.landed, 1.5);
  ASSERT_GT(at60.rollFrom, 3.0);
  for (int fps : kFrameRates) {
    SCOPED_TRACE(fps);
    const Moves m = playAt(fps);
    EXPECT_EQ(m.x, 2.5f) << "one lane over, on its centre";
    EXPECT_NEAR(m.laneChangeEnds, at60.laneChangeEnds, kTimeTolerance);
    EXPECT_NEAR(m.jumpTop, at60.jumpTop, 0.02f) << "the jump is as high";
    EXPECT_NEAR(m.landed, at60.landed, kTimeTolerance);
    EXPECT_NEAR(m.rollFrom, at60.rollFrom, kTimeTolerance);
    EXPECT_NEAR(m.rollTo - m.rollFrom, tuning::kRollTime, kTimeTolerance);
  }
}

// The built-in player reads the track and times its swipes in game seconds, whatever the
// frame rate and the time scale: a minute of play without a death.
TEST(FrameRate, TheAutoplayerRunsAMinuteAtEveryRate) {
  for (int fps : kFrameRates) {
    for (int seed : {3, 7}) {
      SCOPED_TRACE("--fps " + std::to_string(fps) + " --seed " + std::to_string(seed));
      testsupport::TempDir dir;
      const auto run = testsupport::runVelquor(
          "--headless --autoplay --seconds 67.5 --trace-every 60 --fps " + std::to_string(fps) + " --seed " +
          std::to_string(seed) + " --data-dir " + (dir / "data").string() + " --trace " + (dir / "t.jsonl").string());
      ASSERT_EQ(run.status, 0) << run.output;
      std::istringstream trace(testsupport::readFile(dir / "t.jsonl"));
      int deaths = 0;
      double z = 0, startedAt = -1, gameTime = 0;
      for (std::string line; std::getline(trace, line);) {
        const auto j = nlohmann::json::parse(line);
        for (const auto& e : j["ev"]) deaths += e["ev"] == "death";
        z = j["pos"][2];
        gameTime = j["gt"];
        if (startedAt < 0 && j["isplay"]) startedAt = gameTime;
      }
      EXPECT_EQ(deaths, 0);
      ASSERT_GE(startedAt, 0) << "the run started";
      EXPECT_GT(z, 15 * (gameTime - startedAt)) << "16 a second of game time, whatever the time scale";
    }
  }
}

}  // namespace
