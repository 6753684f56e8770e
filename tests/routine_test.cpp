#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"

namespace {

using vq::Routine;

// Records when its routines pass each point, in frames and game seconds.
class Waiter : public vq::ComponentOf<Waiter> {
 public:
  std::vector<std::string>* events = nullptr;
  int* alive = nullptr;    // counts live routine frames through a local guard
  int* resumed = nullptr;  // counts the guarded routine's resumes; outlives the component

  Routine waitFor(float seconds) {
    co_await vq::wait(seconds);
    done = true;
    doneAtFrame = world().time().frameCount();
    doneAtReal = world().time().unscaledTime();
  }
  Routine waitUnscaledFor(float seconds) {
    co_await vq::waitUnscaled(seconds);
    done = true;
  }
  Routine stepTwice() {
    co_await vq::nextPhysicsStep();
    steps++;
    co_await vq::nextPhysicsStep();
    steps++;
  }
  struct Guard {
    int* count;
    explicit Guard(int* c) : count(c) { ++*count; }
    ~Guard() { --*count; }
  };
  Routine guarded() {
    Guard g(alive);
    for (;;) {
      co_await vq::nextFrame();
      ++*resumed;
    }
  }
  Routine child(std::string name) {
    events->push_back(name + " begins");
    co_await vq::nextFrame();
    events->push_back(name + " ends");
  }
  Routine parent() {
    events->push_back("parent begins");
    co_await child("child");
    events->push_back("parent goes on");
  }
  Routine stopsItself() {
    co_await vq::nextFrame();
    stopAllRoutines();
    co_await vq::nextFrame();
    resumes++;
  }

  bool done = false;
  int64_t doneAtFrame = 0;
  double doneAtReal = 0;
  int steps = 0;
  int resumes = 0;
};

struct RoutineTest : ::testing::Test {
  // Before the world: routines still running at the end free their frames into these.
  int alive = 0, resumed = 0;
  vq::World world;
  Waiter& waiter = world.create("waiter").add<Waiter>();
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
  struct Case {
    float scale;
    double endsAfterReal;  // real seconds a 0.1 s wait takes
  };
  for (Case c : {Case{1.0f, 0.1}, Case{0.8f, 0.125}, Case{2.0f, 0.05}}) {
    vq::World w;
    Waiter& k = w.create("k").add<Waiter>();
    w.time().setTimeScale(c.scale);
    k.startRoutine(k.waitFor(0.1f));
    // 1/120 s frames: check just before and just after the deadline.
    const float dt = 1.0f / 120;
    while (w.time().unscaledTime() < c.endsAfterReal - dt - 1e-9) {
      w.frame(dt);
      ASSERT_FALSE(k.done) << "scale " << c.scale << " ended early at " << w.time().unscaledTime();
    }
    w.frame(dt);
    w.frame(dt);
    EXPECT_TRUE(k.done) << "scale " << c.scale;
    EXPECT_NEAR(k.doneAtReal, c.endsAfterReal, dt + 1e-6) << "scale " << c.scale;
  }
}

TEST_F(RoutineTest, NothingWaitingOnGameTimeMovesAtTimeScaleZero) {
  world.time().setTimeScale(0);
  waiter.startRoutine(waiter.waitFor(0.001f));
  waiter.startRoutine(waiter.stepTwice());
  frames(300);
  EXPECT_FALSE(waiter.done);
  EXPECT_EQ(waiter.steps, 0);
  EXPECT_EQ(world.time().gameTime(), 0.0);
  EXPECT_EQ(world.time().physicsStepCount(), 0);
}

TEST_F(RoutineTest, UnscaledWaitRunsWhilePaused) {
  world.time().setTimeScale(0);
  waiter.startRoutine(waiter.waitUnscaledFor(0.5f));
  frames(29);
  EXPECT_FALSE(waiter.done);
  frames(2);
  EXPECT_TRUE(waiter.done);
}

TEST_F(RoutineTest, TinyWaitEndsAtTheNextFrameNotThisOne) {
  waiter.startRoutine(waiter.waitFor(0.001f));
  EXPECT_FALSE(waiter.done);
  frames(1);
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.doneAtFrame, 1);
}

TEST_F(RoutineTest, PhysicsStepWaitsCountSteps) {
  waiter.startRoutine(waiter.stepTwice());
  // 0.02 s steps: a 1/60 s frame has one step, sometimes none.
  frames(1);
  EXPECT_EQ(waiter.steps, 0) << "the first frame's 0.0167 s is short of a step";
  frames(1);
  EXPECT_EQ(waiter.steps, 1);
  frames(1);
  EXPECT_EQ(waiter.steps, 2);
}

TEST_F(RoutineTest, DestroyedObjectsRoutineNeverResumesAndIsFreed) {
  waiter.alive = &alive;
  waiter.resumed = &resumed;
  waiter.startRoutine(waiter.guarded());
  frames(2);
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(alive, 1);
  world.destroy(waiter.object());
  frames(1);  // still alive in this frame: destruction comes at its end
  EXPECT_EQ(resumed, 3);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
  frames(3);
  EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenTheChildEnds) {
  std::vector<std::string> events;
  waiter.events = &events;
  waiter.startRoutine(waiter.parent());
  EXPECT_EQ(events, (std::vector<std::string>{"parent begins", "child begins"}));
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent goes on"}));
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAtItsNextWait) {
  waiter.startRoutine(waiter.stopsItself());
  frames(3);
  EXPECT_EQ(waiter.resumes, 0);
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineIdIsStaleAndSlotsAreReused) {
  waiter.alive = &alive;
  waiter.resumed = &resumed;
  const vq::RoutineId a = waiter.startRoutine(waiter.guarded());
  EXPECT_TRUE(world.scheduler().isRunning(a));
  waiter.stopRoutine(a);
  EXPECT_FALSE(world.scheduler().isRunning(a));
  EXPECT_EQ(alive, 0);
  const vq::RoutineId b = waiter.startRoutine(waiter.guarded());
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_FALSE(world.scheduler().isRunning(a));
  EXPECT_TRUE(world.scheduler().isRunning(b));
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  waiter.object().setActive(false);
  const vq::RoutineId id = waiter.startRoutine(waiter.waitFor(0.01f));
  EXPECT_FALSE(world.scheduler().isRunning(id));
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

}  // namespace
