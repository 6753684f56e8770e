// The first run's tutorial overlay: a hint at each of its four marks, once, the right
// hint giving way to the left one, the time scale after the last hint, and the overlay
// gone as soon as the run stops.
#include <gtest/gtest.h>

#include "core/Widgets.h"
#include "core/World.h"
#include "run/RunState.h"
#include "scene/tutorial.h"
#include "support/RunScene.h"
#include "track/TrackState.h"
#include "ui/howtoplay.h"

namespace {

using vq::Vec2;

class Tutorial : public ::testing::Test {
 protected:
  Tutorial() {
    s.world.context<TrackState>().isnewgame = true;
    overlay.setActive(true);
  }

  float z() { return s.position().z; }
  float arrowTurn() { return tutorial.howtostylerotay->localEulerAngles().z; }
  float arrowAlpha() { return tutorial.howtostylerotay->get<vq::Image>()->colour.w; }
  // Frames until the flag clears; false if it does not within `limit` frames.
  bool untilCleared(const bool& flag, int limit = 600) {
    for (int i = 0; i < limit && flag; ++i) s.frames(1);
    return !flag;
  }

  testsupport::RunScene s;
  vq::SceneObject& overlay = buildHowToPlay(s.world);
  howtoplay& tutorial = *overlay.get<howtoplay>();
};

TEST_F(Tutorial, EachHintStartsOnceAtItsMarkFromItsEdge) {
  struct Hint {
    const char* name;
    const bool& flag;
    float mark;
    Vec2 start;  // on a 1080 × 1920 screen, with a step of a hint still under way
    float turn;  // the arrow's angle about z, in [0, 360)
  };
  const Hint hints[] = {
      {"right", tutorial.rightbol, howtoplay::kRightMark, {0, 960}, 0},
      {"left", tutorial.Leftbol, howtoplay::kLeftMark, {1080, 960}, 180},
      // The left hint takes one more step before it sees the up hint has begun...
      {"up", tutorial.upbol, howtoplay::kUpMark, {540 - 20, 0}, 90},
      // ...and the up hint, which never ends early, slides on under the down hint.
      {"down", tutorial.downbol, howtoplay::kDownMark, {540, 1920 + 20}, 270},
  };
  for (const Hint& h : hints) {
    float before = z();
    while (h.flag && before < h.mark + 5) {
      before = z();
      s.frames(1);
    }
    ASSERT_FALSE(h.flag) << h.name;
    EXPECT_LE(before, h.mark) << h.name;
    EXPECT_GT(z(), h.mark) << h.name;
    EXPECT_NEAR(tutorial.hintPosition().x, h.start.x, 0.01f) << h.name;
    EXPECT_NEAR(tutorial.hintPosition().y, h.start.y, 0.01f) << h.name;
    EXPECT_NEAR(arrowTurn(), h.turn, 0.01f) << h.name;
  }
}

TEST_F(Tutorial, TheRightHintSlidesOnAloneUntilTheLeftHintStarts) {
  ASSERT_TRUE(untilCleared(tutorial.rightbol));
  s.frames(3);
  float x = tutorial.hintPosition().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(arrowAlpha(), 1.0f);
  // Between the marks nothing starts again: the hint only moves on.
  for (int i = 0; i < 10; ++i) {
    s.frames(1);
    EXPECT_NEAR(tutorial.hintPosition().x, x + 20.0f, 0.01f);
    x = tutorial.hintPosition().x;
  }
  // Well before its 70 steps the left mark is passed: only the left hint moves.
  const vq::Vec3 p = s.position();
  s.placeAt({p.x, p.y, howtoplay::kLeftMark + 0.5f});
  ASSERT_TRUE(untilCleared(tutorial.Leftbol, 2));
  s.frames(2);
  x = tutorial.hintPosition().x;
  for (int i = 0; i < 10; ++i) {
    s.frames(1);
    EXPECT_NEAR(tutorial.hintPosition().x, x - 20.0f, 0.01f);
    x = tutorial.hintPosition().x;
  }
}

TEST_F(Tutorial, AfterTheLastHintTheOverlayClosesAndTheGameRunsAtEightTenths) {
  s.world.time().setTimeScale(1.1f);
  ASSERT_TRUE(untilCleared(tutorial.downbol, 60 * 10));
  EXPECT_TRUE(overlay.activeSelf());
  for (int i = 0; i < 200 && overlay.activeSelf(); ++i) s.frames(1);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_FLOAT_EQ(s.world.time().timeScale(), howtoplay::kAfterTutorial);
}

TEST_F(Tutorial, ADeathHidesTheOverlayForTheRestOfTheRun) {
  ASSERT_TRUE(untilCleared(tutorial.rightbol));
  s.run().isplay = false;
  s.frames(1);
  EXPECT_FALSE(overlay.activeSelf());
  // A revive carries on past the other marks without the overlay.
  s.run().isplay = true;
  const vq::Vec3 p = s.position();
  s.placeAt({p.x, p.y, howtoplay::kDownMark + 1});
  s.frames(30);
  EXPECT_TRUE(tutorial.Leftbol && tutorial.upbol && tutorial.downbol);
}

TEST(TutorialLaterRuns, ShowNoHints) {
  testsupport::RunScene s;
  vq::SceneObject& overlay = buildHowToPlay(s.world);
  overlay.setActive(true);
  const vq::Vec3 p = s.position();
  s.placeAt({p.x, p.y, howtoplay::kDownMark + 1});
  s.frames(10);
  const howtoplay& tutorial = *overlay.get<howtoplay>();
  EXPECT_TRUE(tutorial.rightbol && tutorial.Leftbol && tutorial.upbol && tutorial.downbol);
}

}  // namespace
