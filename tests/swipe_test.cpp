#include <gtest/gtest.h>

#include "core/World.h"
#include "run/RunState.h"
#include "run/SwipeControls.h"
#include "run/input.h"
#include "support/RunScene.h"
#include "support/RunStart.h"

namespace {

using Dir = SwipeControls::SwipeDirection;
using testsupport::RunScene;

const char* name(Dir d) {
  switch (d) {
    case Dir::Null:
      return "Null";
    case Dir::Duck:
      return "Duck";
    case Dir::Jump:
      return "Jump";
    case Dir::Right:
      return "Right";
    case Dir::Left:
      return "Left";
  }
  return "?";
}

TEST(SwipeClassification, FollowsTheTableOfMoves) {
  struct Case {
    float dx, dy;
    Dir expected;
    int screenWidth = 1080;
  };
  const Case cases[] = {
      // Longer than W / 15 = 72 pixels on a 1080-wide screen.
      {72, 0, Dir::Null},
      {72.5f, 0, Dir::Right},
      {-73, 0, Dir::Left},
      {0, 72, Dir::Null},
      {0, 0, Dir::Null},
      {48, 0, Dir::Null, 720},
      {49, 0, Dir::Right, 720},
      // Purely vertical: the slope is ±infinity.
      {0, 73, Dir::Jump},
      {0, -73, Dir::Duck},
      // The exact diagonals give nothing.
      {100, 100, Dir::Null},
      {-100, 100, Dir::Null},
      {100, -100, Dir::Null},
      {-100, -100, Dir::Null},
      // Just off the diagonals, each of the eight sectors.
      {100, 99, Dir::Right},
      {99, 100, Dir::Jump},
      {-99, 100, Dir::Jump},
      {-100, 99, Dir::Left},
      {-100, -99, Dir::Left},
      {-99, -100, Dir::Duck},
      {99, -100, Dir::Duck},
      {100, -99, Dir::Right},
  };
  vq::World world;
  SwipeControls& reader = world.create("reader").add<SwipeControls>();
  for (const Case& c : cases) {
    world.input().screen.width = c.screenWidth;
    reader.fInitialX = 300;
    reader.fInitialY = 500;
    reader.fFinalX = 300 + c.dx;
    reader.fFinalY = 500 + c.dy;
    EXPECT_STREQ(name(reader.swipeDirection()), name(c.expected))
        << "move (" << c.dx << ", " << c.dy << ") on a screen " << c.screenWidth << " wide";
  }
}

TEST(SwipeReader, ARightSwipeIsOneLaneChangeUntilTheFingerIsLifted) {
  RunScene s;
  s.frames(10);
  vq::Pointer& pointer = s.world.input().pointer;
  pointer.press({540, 960});
  s.frames(1);
  pointer.move({800, 960});
  s.frames(1);
  // Keeping the finger down and moving on, or back, asks for nothing more.
  pointer.move({1000, 970});
  s.frames(5);
  pointer.move({300, 960});
  s.frames(60);
  EXPECT_EQ(s.position().x, 2.5f);
  pointer.lift({300, 960});
  s.frames(1);
  s.swipe({-200, 0});
  s.frames(60);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(s.swipeSounds(), 2);
}

TEST(SwipeReader, IgnoresTheTopEighthOfTheScreen) {
  RunScene s;
  s.frames(10);
  s.swipe({200, 0}, {540, 1680});  // 1920 - 1920 / 8: the first row not read
  s.frames(60);
  EXPECT_EQ(s.position().x, 0.0f);
  s.swipe({200, 0}, {540, 1679});
  s.frames(60);
  EXPECT_EQ(s.position().x, 2.5f);
}

TEST(SwipeReader, IgnoresSwipesAtTheSlowStartAndDoesNotKeepThem) {
  RunScene s;
  s.frames(10);
  s.run().speedmuving = 5;
  s.swipe({200, 0});
  s.swipe({0, 200});
  s.run().speedmuving = 16;
  s.frames(60);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_FALSE(s.anim("jump"));
  EXPECT_EQ(s.swipeSounds(), 0);
}

TEST(SwipeReader, UpJumpsAndDownRolls) {
  RunScene s;
  s.frames(10);
  s.swipe({0, 200});
  s.frames(6);
  EXPECT_GT(s.position().y, 1.5f);
  EXPECT_TRUE(s.anim("jump"));
  s.swipe({0, -200});
  EXPECT_TRUE(s.anim("nam"));
  EXPECT_EQ(s.swipeSounds(), 2);
}

// Two taps within 0.2 s ask for the hoverboard: the reader starts one routine for the
// request (which hands it to the character a frame later), besides the re-arm that every
// second press starts. The request takes a board from the store (this scene has no
// display, whose board timer would set the board's flag); and taps never steer.
TEST(SwipeDoubleTap, TwoTapsWithinTheWindowAskForTheBoardAndNeverSteer) {
  struct Case {
    int framesApart;  // between the two presses, at 60 frames a second
    bool asks;
  };
  for (const Case& c : {Case{9, true}, Case{11, true}, Case{13, false}, Case{15, false}}) {
    SCOPED_TRACE(c.framesApart);
    RunScene s;
    s.store.setInt("van", 2);
    input& reader = *s.world.find("SwipeControls")->get<input>();
    s.frames(10);
    s.tap();
    s.frames(c.framesApart - 2);
    const size_t before = s.world.scheduler().liveCount();
    s.world.input().pointer.press({540, 960});
    s.frames(1);
    EXPECT_EQ(s.world.scheduler().liveCount() - before, c.asks ? 2u : 1u);
    EXPECT_NEAR(reader.secontme - reader.lasttimer, c.framesApart / 60.0f, 1e-4f) << "the presses' gap, timed";
    s.world.input().pointer.lift({540, 960});
    s.frames(5);

    const RunState& run = s.world.context<RunState>();
    EXPECT_EQ(s.store.getInt("van"), c.asks ? 1 : 2) << "a board is taken from the store only when asked for";
    EXPECT_FALSE(run.van);
    EXPECT_FALSE(s.anim("downhavevan"));
    EXPECT_EQ(s.position().x, 0.0f);
    EXPECT_FALSE(s.anim("jump"));
    EXPECT_EQ(s.swipeSounds(), 0);

    // A third tap within the second after does not ask, nor start a pair; a second later
    // the reader is armed again.
    const size_t beforeThird = s.world.scheduler().liveCount();
    s.tap();
    EXPECT_LE(s.world.scheduler().liveCount(), beforeThird + 1);
    EXPECT_EQ(reader.alow, 1);
    s.seconds(1);
    EXPECT_EQ(reader.alow, 0);
    EXPECT_EQ(reader.alow1, 0);
  }
}

TEST(SwipeDoubleTap, AFingerAlreadyDownWhenTheRunStartsDoesNotMakeASingleTapDouble) {
  RunScene s(false);
  s.world.input().pointer.press({540, 960});
  s.frames(1);
  testsupport::startRunNow(s.world);
  s.frames(5);
  s.world.input().pointer.lift({540, 960});
  s.frames(30);
  const size_t before = s.world.scheduler().liveCount();
  s.world.input().pointer.press({540, 960});
  s.frames(1);
  EXPECT_EQ(s.world.scheduler().liveCount(), before) << "a first press only arms the reader";
}

}  // namespace
