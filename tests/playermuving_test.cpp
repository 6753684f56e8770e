/*
 * Checks the character's lane changes, jumps, rolls and score in a small running scene. Each test
 * builds its own RunScene, sets position, speed or power flags by hand, and compares position,
 * velocity, gravity, capsule or score with worked-out values. Lane changes and rolls are routines
 * that go on over several frames, while Jump and Getscore are plain calls whose effect can be read
 * at once. The lanes lie at x = -2.5, 0 and 2.5, and Muvingleft goes toward +x.
 */
#include <gtest/gtest.h>

#include "core/Physics.h"
#include "core/World.h"
#include "scene/character.h"
#include "support/RunScene.h"

namespace {

using testsupport::RunScene;

// Puts the character on a train roof at height 3.2 in the lane at x and lets it settle.
void standOnARoof(RunScene& s, float x) {
  // The box is 1 high around y = 2.7, so its top is at 2.7 + 0.5 = 3.2; along z it reaches from
  // -20 to 40, which leaves room to run on from z = 5.
  vq::SceneObject& roof = s.world.create("roof");
  roof.setPosition({x, 2.7f, 10});
  roof.add<vq::BoxCollider>().setSize({2, 1, 60});
  s.placeAt({x, 3.2f + kCharacterStandingY, 5});
  s.frames(20);
}

TEST(PlayermuvingLanes, ALaneChangeEndsExactlyOnTheNextCentre) {
  RunScene s;
  s.frames(10);
  s.player().startRoutine(s.player().Muvingleft());
  int arrivedAt = -1;
  for (int i = 0; i < 60; ++i) {
    s.frames(1);
    if (s.position().x == 2.5f && arrivedAt < 0) arrivedAt = i;
    if (arrivedAt >= 0) {
      ASSERT_EQ(s.position().x, 2.5f) << "frame " << i << ": it stays on the centre";
    }
  }
  // 2.5 at 15 units a second, seen by a watch that checks every 0.02 s of game time.
  EXPECT_GE(arrivedAt, 8);
  // 2.5 / 15 is about 0.167 s, or ten frames of 1/60 s; the bounds leave a few frames for the
  // start and for the interval of the watch.
  EXPECT_LE(arrivedAt, 14);
  EXPECT_EQ(s.player().rb->velocity(), vq::Vec3(0));
  EXPECT_EQ(s.player().lastvectoryx, 15.0f);
  EXPECT_EQ(s.player().poinstart, 0.0f);
  s.player().startRoutine(s.player().Muvingright());
  s.seconds(1);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(s.player().lastvectoryx, -15.0f);
}

TEST(PlayermuvingLanes, ASecondChangeWaitsForTheFirstToEnd) {
  RunScene s;
  s.placeAt({-2.5f, kCharacterStandingY, 5});
  s.frames(10);
  s.player().startRoutine(s.player().Muvingleft());
  s.frames(2);
  s.player().startRoutine(s.player().Muvingleft());
  float slowest = 100;
  bool passedMiddle = false;
  for (int i = 0; i < 90; ++i) {
    s.frames(1);
    // Between the two changes the character stops on the middle lane.
    if (s.position().x == 0.0f) passedMiddle = true;
    // The outer lanes are left out because the character also rests there, so a slowest speed of 0
    // can only come from a stop on the way.
    if (s.position().x > -2.0f && s.position().x < 2.0f)
      slowest = std::min(slowest, std::abs(s.player().rb->velocity().x));
  }
  EXPECT_TRUE(passedMiddle);
  EXPECT_EQ(slowest, 0.0f);
  EXPECT_EQ(s.position().x, 2.5f);
  EXPECT_EQ(s.swipeSounds(), 2);
}

TEST(PlayermuvingLanes, FromTheMiddleTwoChangesEndOnTheRightLane) {
  RunScene s;
  s.frames(10);
  s.swipe({200, 0});
  s.swipe({200, 0});
  s.seconds(2);
  EXPECT_EQ(s.position().x, 2.5f) << "the side wall stops the second one and the snap brings it back";
}

TEST(PlayermuvingLanes, RefusedAtLowSpeedAndPastTheGuardedEdge) {
  RunScene s;
  s.frames(10);
  s.run().speedmuving = 10;
  s.player().startRoutine(s.player().Muvingleft());
  s.seconds(0.5f);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(s.swipeSounds(), 0);

  // The speed is raised first, so that the second refusal comes from the guard at the edge and not
  // from the low speed.
  s.run().speedmuving = 16;
  s.placeAt({2.5f, kCharacterStandingY, s.position().z});
  s.player().delayleftright = true;
  s.player().startRoutine(s.player().Muvingleft());
  s.seconds(0.5f);
  EXPECT_EQ(s.position().x, 2.5f);
  EXPECT_EQ(s.swipeSounds(), 0);
}

TEST(PlayermuvingLanes, OnATrainRoofAChangeHops) {
  RunScene s;
  standOnARoof(s, 2.5f);
  ASSERT_NEAR(s.position().y, 4.165f, 0.01f);
  s.player().startRoutine(s.player().Muvingright());
  s.frames(3);
  EXPECT_GT(s.player().rb->velocity().y, 3.0f);
}

TEST(PlayermuvingLanes, StandingStillOffTheLanesSnapsToTheNearest) {
  struct Case {
    float x, lane;
  };
  // The borders between lanes are at 1.25 and -1.25: 1.2 goes back to 0, 1.3 on to 2.5, the exact
  // half -1.25 goes outward, and 3.4, beyond the last lane, comes back to 2.5.
  for (const Case& c : {Case{1.2f, 0}, Case{-1.25f, -2.5f}, Case{1.3f, 2.5f}, Case{3.4f, 2.5f}}) {
    SCOPED_TRACE(c.x);
    RunScene s;
    s.frames(10);
    s.placeAt({c.x, kCharacterStandingY, s.position().z});
    s.frames(1);
    s.untilPhysicsStep();
    s.untilPhysicsStep();
    EXPECT_EQ(s.position().x, c.lane);
  }
}

TEST(PlayermuvingJump, AJumpIsLockedUntilAContact) {
  RunScene s;
  s.frames(10);
  s.player().Jump();
  EXPECT_EQ(s.player().rb->velocity(), vq::Vec3(0, 15, 0));
  EXPECT_EQ(s.w.physics.gravity(), vq::Vec3(0, -40, 0));
  EXPECT_TRUE(s.anim("jump"));
  EXPECT_FALSE(s.anim("down"));
  for (int i = 0; i < 5; ++i) {
    s.frames(1);
    s.player().Jump();
  }
  EXPECT_EQ(s.swipeSounds(), 1) << "no second jump in the air";
  EXPECT_GT(s.position().y, 1.5f);
  // At 15 up against a gravity of 40 the flight lasts 2 × 15 / 40 = 0.75 s, so one more second
  // includes the landing.
  s.seconds(1);
  EXPECT_NEAR(s.position().y, kCharacterStandingY, 0.01f);
  EXPECT_TRUE(s.anim("down"));
  EXPECT_FALSE(s.anim("jump")) << "landing on the ground ends the jump";
  s.player().Jump();
  EXPECT_EQ(s.swipeSounds(), 2) << "landed: the next jump goes";
}

TEST(PlayermuvingJump, TheSneakerJumpStopsAtSevenAndLeavesALightGravity) {
  RunScene s;
  // The roof is needed to reach 7: 27 up against a gravity of 90 gains 27² / 180 = 4.05, which
  // leads from 4.165 on the roof to about 8.2, but from the ground only to about 5.
  standOnARoof(s, 0);
  s.run().giay = true;
  s.player().Jump();
  EXPECT_EQ(s.player().rb->velocity(), vq::Vec3(0, 27, 0));
  EXPECT_EQ(s.w.physics.gravity(), vq::Vec3(0, -90, 0));
  float top = 0;
  bool stopped = false;
  for (int i = 0; i < 60 && !stopped; ++i) {
    s.frames(1);
    top = std::max(top, s.position().y);
    stopped = s.w.physics.gravity() == vq::Vec3(0, -9.8f, 0);
  }
  EXPECT_TRUE(stopped);
  EXPECT_GE(top, 7.0f);
  EXPECT_LT(top, 7.6f) << "stopped at the first check at or above 7";
  s.untilPhysicsStep();
  EXPECT_LE(s.player().rb->velocity().y, 0.0f);
  EXPECT_GT(s.player().rb->velocity().y, -0.5f);
  s.seconds(2);
  EXPECT_EQ(s.w.physics.gravity(), vq::Vec3(0, -9.8f, 0)) << "until the next jump";
}

TEST(PlayermuvingRoll, TheLowCapsuleForHalfASecondUnlessOnSneakers) {
  struct Case {
    bool sneakers;
    const Playermuving::CapsuleShape& after;
  };
  for (const Case& c : {Case{false, Playermuving::kStanding}, Case{true, Playermuving::kLow}}) {
    SCOPED_TRACE(c.sneakers);
    RunScene s;
    s.frames(10);
    s.run().giay = c.sneakers;
    vq::CapsuleCollider& capsule = *s.player().capsule;
    // The first part of the routine runs inside startRoutine, so the low capsule and the downward
    // speed are checked before any frame passes.
    s.player().startRoutine(s.player().Muvingdow());
    EXPECT_EQ(capsule.center(), Playermuving::kLow.centre);
    EXPECT_EQ(capsule.height(), Playermuving::kLow.height);
    EXPECT_EQ(capsule.radius(), Playermuving::kLow.radius);
    EXPECT_EQ(s.player().rb->velocity().y, c.sneakers ? -15.0f : -10.0f);
    EXPECT_TRUE(s.anim("nam"));
    s.seconds(0.45f);
    EXPECT_EQ(capsule.height(), Playermuving::kLow.height);
    s.seconds(0.1f);
    EXPECT_EQ(capsule.center(), c.after.centre);
    EXPECT_EQ(capsule.height(), c.after.height);
    EXPECT_FALSE(s.anim("nam"));
    EXPECT_NEAR(s.position().y, kCharacterStandingY, 0.02f);
  }
}

TEST(PlayermuvingScore, GrowsByThreeTimesTheSpeedUpCubedPerUnit) {
  RunScene s;
  s.placeAt({0, kCharacterStandingY, 0});
  s.player().savethetranformcheckformuvingvoin = 0;
  s.player().Getscore(1);
  EXPECT_EQ(s.run().coinmuving, 0);
  s.placeAt({0, kCharacterStandingY, 1000});
  s.player().Getscore(1);
  // The argument 1 gives a factor of 1.3: 3 × 1000 × 1.3³ = 3 × 1000 × 2.197 = 6591.
  EXPECT_EQ(s.run().coinmuving, 6591);
  s.player().Getscore(0.8f);
  EXPECT_EQ(s.run().coinmuving, 3993);  // 3 × 1000 × 1.1³ = 3993.0
  s.player().savethetranformcheckformuvingvoin = 1000.5f;
  s.player().Getscore(1);
  // 3 × (1000 - 1000.5) × 2.197 is about -3.3; rounding down would give -4.
  EXPECT_EQ(s.run().coinmuving, -3) << "truncated toward zero";
}

TEST(PlayermuvingScore, RunsWithTheDistanceAndStandsStillInPause) {
  RunScene s;
  s.seconds(1);
  const float z = s.position().z;
  EXPECT_NEAR(z, 16.0f, 0.3f);
  EXPECT_EQ(s.run().coinmuving, static_cast<int>(3 * (z - 16.0f / 60) * 2.197));
  s.world.time().setTimeScale(0);
  const int score = s.run().coinmuving;
  // These 50 units would add about 3 × 50 × 2.197 = 330 points if the score were still counted.
  s.placeAt({0, kCharacterStandingY, z + 50});
  s.frames(10);
  EXPECT_EQ(s.run().coinmuving, score);
  EXPECT_EQ(s.position().z, z + 50) << "nothing moves";
}

}  // namespace
