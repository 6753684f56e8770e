/*
 * Tests how routines started on a component wait, nest, return values, fail, stop and are freed,
 * by stepping a world by hand with chosen frame lengths. Waiter supplies the routines, which leave
 * marks in its fields; the fixture owns a world with one Waiter and the counters its guards write
 * to. A test starts a routine, which on an active object runs at once up to its first wait, then
 * steps frames and reads the marks. The alive count and the scheduler's liveCount() show whether a
 * stopped or finished routine was also freed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/Outcome.h"
#include "core/World.h"
#include "support/AllocationCounter.h"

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
  // Lives in a routine's frame, so its destructor runs when the routine ends or when its frame is
  // destroyed in the middle of a wait. Either way the count comes back down.
  struct Guard {
    int* count;
    explicit Guard(int* c) : count(c) { ++*count; }
    ~Guard() { --*count; }
  };
  // Never ends by itself, so alive can fall only if the scheduler destroys the frame. Resumes are
  // counted through a pointer because the component may be gone when the test reads them.
  Routine guarded() {
    Guard g(alive);
    for (;;) {
      co_await vq::nextFrame();
      ++*resumed;
    }
  }
  // The name is taken by value: the coroutine's frame then holds its own copy, still valid after
  // the wait.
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
    // This stops the running routine too, yet the call returns and the body runs on to the next
    // co_await. It is not resumed from there, so resumes stays 0.
    stopAllRoutines();
    co_await vq::nextFrame();
    resumes++;
  }

  // Nested three deep, each level holding a guard; the innermost never ends by itself.
  Routine outer() {
    Guard g(alive);
    co_await middle();
    events->push_back("outer goes on");
  }
  Routine middle() {
    Guard g(alive);
    co_await guarded();
    events->push_back("middle goes on");
  }

  // With waits false this finishes without suspending, so the awaiting routine gets its value in
  // the same run.
  vq::RoutineOf<std::string> greeting(std::string name, bool waits) {
    if (waits) co_await vq::nextFrame();
    co_return "hello " + name;
  }
  vq::RoutineOf<int> length(std::string name, bool waits) {
    const std::string text = co_await greeting(name, waits);
    co_return static_cast<int>(text.size());
  }
  Routine greets(bool waits) {
    greeted = co_await greeting("lane", waits);
    greetedLength = co_await length("lane", waits);
  }

  Routine fails() {
    co_await vq::nextFrame();
    throw std::runtime_error("no track");
  }
  // Throws before any co_return, so the awaiting routine has no int to receive.
  vq::RoutineOf<int> failsWithoutAValue() {
    co_await vq::nextFrame();
    throw std::runtime_error("no track");
  }
  // Sets done only if it gets past the failed child. The guard shows that its frame is freed
  // whether it goes on or not.
  Routine awaitsAFailure(bool wantsAValue) {
    Guard g(alive);
    if (wantsAValue) {
      greetedLength = co_await failsWithoutAValue();
    } else {
      co_await fails();
    }
    doneAtFrame = world().time().frameCount();
    done = true;
  }

  // Stops the routine that awaits it, from inside; first or later run.
  Routine stopsItsParent(bool first) {
    Guard g(alive);
    if (!first) co_await vq::nextFrame();
    // The parent is stopped while this child is still running inside it, so neither frame can be
    // freed before the child reaches a wait.
    stopRoutine(parentId);
    events->push_back("child goes on to its wait");
    co_await vq::nextFrame();
    ++*resumed;
  }
  Routine parentOfAStopper(bool first) {
    Guard g(alive);
    // startRoutine runs the body up to its first wait before it returns the id. Without this wait
    // the child would read parentId before the test had stored it.
    co_await vq::nextFrame();
    co_await stopsItsParent(first);
    ++*resumed;
  }

  // The outcome is a copy that shares its state with the caller's, so a post through the test's
  // own object reaches this routine.
  Routine awaits(vq::Outcome<int> outcome) {
    Guard g(alive);
    received = co_await outcome;
    doneAtFrame = world().time().frameCount();
    done = true;
  }

  Routine countsFrames(int n) {
    co_await vq::waitFrames(n);
    done = true;
    doneAtFrame = world().time().frameCount();
  }

  vq::RoutineId parentId;
  std::string greeted;
  int greetedLength = 0;
  int received = 0;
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
  // Initialised from world, so it must stay declared after it.
  Waiter& waiter = world.create("waiter").add<Waiter>();
  std::vector<std::string> events;
  RoutineTest() {
    waiter.alive = &alive;
    waiter.resumed = &resumed;
    waiter.events = &events;
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
  struct Case {
    float scale;
    double endsAfterReal;  // real seconds a 0.1 s wait takes
  };
  // A wait of 0.1 game seconds takes 0.1 / scale real seconds: 0.1 / 0.8 = 0.125 and 0.1 / 2 =
  // 0.05.
  for (Case c : {Case{1.0f, 0.1}, Case{0.8f, 0.125}, Case{2.0f, 0.05}}) {
    vq::World w;
    Waiter& k = w.create("k").add<Waiter>();
    w.time().setTimeScale(c.scale);
    k.startRoutine(k.waitFor(0.1f));
    // 1/120 s frames: check just before and just after the deadline.
    const float dt = 1.0f / 120;
    // Stops one frame short of the deadline: at scale 1 that is 11 frames of 1/120 s, with the
    // twelfth due to end the wait. The 1e-9 keeps rounding from letting one more frame in.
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
  // 29 frames are 0.483 s and 31 are 0.517 s. The thirtieth falls on the deadline itself, where
  // rounding could decide either way, so it is not checked.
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
  // Two frames make 0.033 s, which holds one 0.02 s step; three make 0.05 s, which holds two.
  frames(1);
  EXPECT_EQ(waiter.steps, 1);
  frames(1);
  EXPECT_EQ(waiter.steps, 2);
}

TEST_F(RoutineTest, DestroyedObjectsRoutineNeverResumesAndIsFreed) {
  waiter.startRoutine(waiter.guarded());
  frames(2);
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(alive, 1);
  // From the end of the next frame waiter refers to a destroyed component, so the checks below
  // read the fixture's own counters.
  world.destroy(waiter.object());
  frames(1);  // still alive in this frame: destruction comes at its end
  EXPECT_EQ(resumed, 3);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
  frames(3);
  EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenTheChildEnds) {
  waiter.startRoutine(waiter.parent());
  EXPECT_EQ(events, (std::vector<std::string>{"parent begins", "child begins"}));
  // The child's end and the parent's next line fall in the same frame; awaiting costs no extra
  // one.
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
  const vq::RoutineId a = waiter.startRoutine(waiter.guarded());
  EXPECT_TRUE(world.scheduler().isRunning(a));
  waiter.stopRoutine(a);
  EXPECT_FALSE(world.scheduler().isRunning(a));
  EXPECT_EQ(alive, 0);
  const vq::RoutineId b = waiter.startRoutine(waiter.guarded());
  // Both ids name the same slot, yet the old one must not pass for the new routine, so an id has
  // to tell apart successive users of a slot.
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_FALSE(world.scheduler().isRunning(a));
  EXPECT_TRUE(world.scheduler().isRunning(b));
}

TEST_F(RoutineTest, FramesAreMadeASlabAtATimeAndReused) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "AddressSanitizer owns the allocator";
  // More routines live at once than the scheduler has room for at first and a slab holds.
  constexpr int kMany = 100;
  // Allocated before the count is taken, so the vector's own storage is not charged to the
  // scheduler.
  std::vector<vq::RoutineId> ids(kMany);
  // The pool reserves its small classes when the first routine starts.
  waiter.stopRoutine(waiter.startRoutine(waiter.guarded()));
  const uint64_t before = testsupport::allocations();
  for (vq::RoutineId& id : ids) id = waiter.startRoutine(waiter.guarded());
  EXPECT_EQ(alive, kMany);
  EXPECT_LE(testsupport::allocations() - before, 10u) << "a slab of frames now and then, not a frame each";
  for (vq::RoutineId id : ids) waiter.stopRoutine(id);
  frames(1);
  const uint64_t again = testsupport::allocations();
  for (vq::RoutineId& id : ids) id = waiter.startRoutine(waiter.guarded());
  frames(1);
  // The first hundred were stopped before a frame ran, so each resume counted here belongs to the
  // second hundred.
  EXPECT_EQ(resumed, kMany);
  EXPECT_EQ(testsupport::allocations(), again) << "the first hundred's frames and slots serve the next";
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  waiter.object().setActive(false);
  const vq::RoutineId id = waiter.startRoutine(waiter.waitFor(0.01f));
  EXPECT_FALSE(world.scheduler().isRunning(id));
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, StoppingARoutineStopsTheChildItAwaitsAtAnyDepth) {
  const vq::RoutineId id = waiter.startRoutine(waiter.outer());
  frames(2);
  EXPECT_EQ(alive, 3);
  // Only the innermost routine resumes, once a frame; the two above it stay suspended on their
  // children.
  EXPECT_EQ(resumed, 2);
  waiter.stopRoutine(id);
  // Every level's cleanup ran at once.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
  frames(3);
  EXPECT_EQ(resumed, 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(RoutineTest, AChildThatStopsItsParentEndsWithIt) {
  for (bool first : {true, false}) {
    events.clear();
    resumed = 0;
    waiter.parentId = waiter.startRoutine(waiter.parentOfAStopper(first));
    frames(1);
    // If the child stops the parent in its first run, both are gone within this frame. Otherwise
    // it has only reached its first wait, both guards are alive, and the stop comes in the next
    // frame.
    EXPECT_EQ(alive, first ? 0 : 2) << "first run: " << first;
    frames(3);
    EXPECT_EQ(alive, 0) << "first run: " << first;
    EXPECT_EQ(resumed, 0) << "first run: " << first;
    EXPECT_EQ(events, std::vector<std::string>{"child goes on to its wait"}) << "first run: " << first;
    EXPECT_EQ(world.scheduler().liveCount(), 0u) << "first run: " << first;
  }
}

TEST_F(RoutineTest, ReturnedValuesReachTheAwaitingRoutine) {
  for (bool waits : {false, true}) {
    waiter.greeted.clear();
    waiter.greetedLength = 0;
    waiter.startRoutine(waiter.greets(waits));
    if (waits) {
      EXPECT_EQ(waiter.greeted, "");
      // This frame ends the first greeting and starts length(), whose own greeting waits for
      // another frame. Without waits the whole chain runs inside startRoutine.
      frames(1);
      EXPECT_EQ(waiter.greeted, "hello lane");
      EXPECT_EQ(waiter.greetedLength, 0) << "the second child waits a frame too";
      frames(1);
    }
    EXPECT_EQ(waiter.greeted, "hello lane") << "waits: " << waits;
    // "hello lane" has 5 + 1 + 4 = 10 characters.
    EXPECT_EQ(waiter.greetedLength, 10) << "waits: " << waits;
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
  }
}

TEST_F(RoutineTest, AFailingChildIsReportedAndOnlyAParentWithoutAValueGoesOn) {
  // Turns collecting off in its destructor, so a failed ASSERT that leaves the test early does not
  // leave it on for later tests.
  struct LogCapture {
    LogCapture() { vq::logsink::setCollecting(true); }
    ~LogCapture() { vq::logsink::setCollecting(false); }
  } capture;
  for (bool wantsAValue : {false, true}) {
    waiter.done = false;
    vq::logsink::takeCollected();
    waiter.startRoutine(waiter.awaitsAFailure(wantsAValue));
    frames(1);
    const std::vector<std::string> lines = vq::logsink::takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    const std::string routine = wantsAValue ? "failsWithoutAValue" : "fails";
    EXPECT_NE(lines[0].find("Waiter." + routine + ": no track"), std::string::npos) << lines[0];
    EXPECT_FALSE(waiter.done) << "not in the frame the child failed";
    // A parent awaiting a plain Routine resumes in this frame, one after the failure. One awaiting
    // a value ends without running the line after its co_await.
    frames(1);
    EXPECT_EQ(waiter.done, !wantsAValue) << "wants a value: " << wantsAValue;
    if (!wantsAValue) {
      EXPECT_EQ(waiter.doneAtFrame, world.time().frameCount());
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
  }
}

TEST_F(RoutineTest, ACallbackFaultNamesTheComponentAndTheCallback) {
  struct Throws : vq::ComponentOf<Throws> {
    void onFrame() { throw std::runtime_error("bad frame"); }
  };
  world.create("thrower").add<Throws>();
  vq::logsink::setCollecting(true);
  // The exception must not leave world.frame(): it becomes one log line and the test carries on.
  frames(1);
  const std::vector<std::string> lines = vq::logsink::takeCollected();
  vq::logsink::setCollecting(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Throws.onFrame: bad frame"), std::string::npos) << lines[0];
}

TEST_F(RoutineTest, WaitFramesCountsFramesInWhichGameTimeMoves) {
  struct Case {
    float timeScale;
    int waitFrames;
    int framesRun;
    bool done;
  };
  // Frames are counted whole whatever the scale: at 0.5, three frames still satisfy a wait of
  // three. At scale 0 game time stands still and fifty frames count for nothing.
  for (Case c : {Case{1, 1, 0, false}, Case{1, 1, 1, true}, Case{1, 200, 199, false}, Case{1, 200, 200, true},
                 Case{0.5f, 3, 3, true}, Case{0, 1, 50, false}}) {
    vq::World w;
    Waiter& k = w.create("k").add<Waiter>();
    w.time().setTimeScale(c.timeScale);
    k.startRoutine(k.countsFrames(c.waitFrames));
    for (int i = 0; i < c.framesRun; ++i) w.frame(1.0f / 60);
    EXPECT_EQ(k.done, c.done) << "scale " << c.timeScale << ", " << c.framesRun << " of " << c.waitFrames;
  }
  // Paused frames in between do not count.
  waiter.startRoutine(waiter.countsFrames(2));
  frames(1);
  world.time().setTimeScale(0);
  frames(5);
  EXPECT_FALSE(waiter.done);
  world.time().setTimeScale(1);
  frames(1);
  EXPECT_TRUE(waiter.done);
  // Frame 1 counts, frames 2 to 6 are paused, and frame 7 is the second that counts.
  EXPECT_EQ(waiter.doneAtFrame, 7);
}

TEST_F(RoutineTest, APostedOutcomeResumesAtTheNextFramePass) {
  vq::Outcome<int> reply;
  waiter.startRoutine(waiter.awaits(reply));
  frames(3);
  EXPECT_FALSE(waiter.done) << "nothing posted";
  reply.post(42);
  EXPECT_FALSE(waiter.done) << "a post never resumes the routine on the poster's stack";
  reply.post(7);
  frames(1);
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.received, 42) << "the first post wins";
  EXPECT_EQ(waiter.doneAtFrame, 4);
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, AnOutcomePostedBeforeTheAwaitIsTakenAtOnce) {
  vq::Outcome<int> reply;
  reply.post(5);
  waiter.startRoutine(waiter.awaits(reply));
  // No frame has run yet: with a value already there, the await does not suspend.
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.received, 5);
}

TEST_F(RoutineTest, APostAfterTheWaiterStoppedIsDropped) {
  vq::Outcome<int> stale;
  const vq::RoutineId first = waiter.startRoutine(waiter.awaits(stale));
  waiter.stopRoutine(first);
  EXPECT_EQ(alive, 0);
  // The next routine takes the same slot and waits for another outcome.
  vq::Outcome<int> fresh;
  const vq::RoutineId second = waiter.startRoutine(waiter.awaits(fresh));
  ASSERT_EQ(first.slot, second.slot);
  // The slot this waiter had now belongs to the second routine. The late post must neither wake
  // that routine nor hand it the 1.
  stale.post(1);
  frames(2);
  EXPECT_FALSE(waiter.done);
  fresh.post(2);
  frames(1);
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.received, 2);
}

TEST_F(RoutineTest, AnOutcomeMayBePostedFromAnotherThreadOrAfterTheWorldHasGone) {
  vq::Outcome<int> reply;
  waiter.startRoutine(waiter.awaits(reply));
  // Captures a copy of the outcome, which shares its state with the one the routine awaits.
  std::thread poster([reply] { reply.post(99); });
  // Frames run while the other thread posts; the post lands in one of them or in the next.
  for (int i = 0; i < 1000 && !waiter.done; ++i) frames(1);
  poster.join();
  // The loop may use up its thousand frames before the thread posts. After the join the post has
  // surely been made, and this frame delivers it.
  frames(1);
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.received, 99);

  // Declared outside the block so that it outlives the world. Destroying the world frees the
  // waiting routine, and the post afterwards finds nobody to resume.
  vq::Outcome<int> late;
  {
    vq::World gone;
    Waiter& k = gone.create("k").add<Waiter>();
    k.alive = &alive;
    k.startRoutine(k.awaits(late));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  late.post(3);
}

}  // namespace
