// --profile: the frame profiler's figures from a clock the test moves (percentiles, the
// slow-frame counts, the stages' shares, the steady frames' allocations), and the report
// of a headless run of the binary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Profile.h"
#include "core/FrameProfiler.h"
#include "support/RunVelquor.h"

namespace {

// Moves a fake clock and a fake allocation counter by hand, feeds them to the frame profiler, and
// compares its report with figures worked out on paper. A frame opens with beginFrame, takes
// whatever time and allocations are added after that, and closes at the next beginFrame or at
// finish, so the report is read only after finish. Some tests pass the report on to profileLines
// to check its wording. The last test runs the binary itself and searches its output and its log.
constexpr int64_t kMs = 1'000'000;

// A profiler on a clock that moves only when told to, counting the allocations it is told of.
struct FakeRun {
  // Nanoseconds, kept as an integer so that adding many frames loses nothing.
  int64_t now = 0;
  uint64_t allocations = 0;
  // The lambdas hold this object's address, so a copied FakeRun would still read the clock of the
  // one it came from. The counters are declared first so that they are set before the profiler can
  // ask for them. The last argument is the second of the run from which frames count as steady.
  vq::FrameProfiler profiler{[this] { return now; }, [this] { return allocations; }, 1.0};

  // The run's time: the clock's.
  double seconds() const { return static_cast<double>(now) / 1e9; }
  // One frame of so many milliseconds, all of it the harness's.
  void frame(double ms) {
    profiler.beginFrame(seconds());
    // Rounded, because a product such as 16.71 times a million may land just under the whole
    // number, and truncating would drop a nanosecond.
    now += std::llround(ms * kMs);
  }
  vq::FrameReport finish() {
    // Closes the last frame, which has no following beginFrame to end it.
    profiler.finish();
    return profiler.report();
  }
};

TEST(FrameProfiler, PercentilesAndSlowFramesOfKnownFrameTimes) {
  struct Case {
    const char* what;
    std::vector<double> frames;  // ms
    double p50, p99, max;
    int64_t over16ms, over700ms;
  };
  // Nearest rank takes the frame at position ceil(p * n) in sorted order: of four frames, p50 is
  // the 2nd (2 ms) and p99 the 4th (4 ms). Of the five with a stall, p99 is the 5th, 700.5 ms,
  // reported as 700 because long frames are kept only to the millisecond. Both slow limits are
  // exclusive: 700 ms itself is not over 700.
  const Case cases[] = {
      {"one frame", {12.5}, 12.5, 12.5, 12.5, 0, 0},
      {"nearest rank of four", {4, 1, 3, 2}, 2, 4, 4, 0, 0},
      {"16.7 ms is not over, 16.71 is", {16.7, 16.71, 10}, 16.7, 16.71, 16.71, 1, 0},
      {"a stall is slow too; past 100 ms to the millisecond", {10, 10, 10, 700, 700.5}, 10, 700, 700.5, 2, 1},
      {"past the histogram's end", {5, 20000}, 5, 20000, 20000, 1, 1},
  };
  for (const Case& c : cases) {
    FakeRun run;
    for (double ms : c.frames) run.frame(ms);
    const vq::FrameReport r = run.finish();
    EXPECT_EQ(r.frames, static_cast<int64_t>(c.frames.size())) << c.what;
    EXPECT_NEAR(r.p50, c.p50, 0.01) << c.what;
    EXPECT_NEAR(r.p99, c.p99, 0.01) << c.what;
    // The maximum is held to a far tighter bound than the percentiles, since it keeps the exact
    // time: 700.5 where p99 says 700.
    EXPECT_NEAR(r.max, c.max, 1e-9) << c.what;
    EXPECT_EQ(r.over16ms, c.over16ms) << c.what;
    EXPECT_EQ(r.over700ms, c.over700ms) << c.what;
  }
}

TEST(FrameProfiler, TheNinetyNinthPercentileOfAHundredFramesIsTheSecondLongest) {
  FakeRun run;
  for (int i = 1; i <= 100; ++i) run.frame(i * 0.5);
  const vq::FrameReport r = run.finish();
  // Frames run from 0.5 to 50 ms in half-millisecond steps, so rank 50 is 25 ms and rank 99 is
  // 49.5 ms.
  EXPECT_NEAR(r.p50, 25.0, 0.01);
  EXPECT_NEAR(r.p99, 49.5, 0.01);
  // The 33rd frame, 16.5 ms, is under the limit and the 34th, 17 ms, is over, which leaves 34 to
  // 100.
  EXPECT_EQ(r.over16ms, 67);  // 17 ms to 50 ms
}

TEST(FrameProfiler, EachStageKeepsItsOwnTimeAndANestedStageGoesBack) {
  FakeRun run;
  for (int i = 0; i < 2; ++i) {
    run.profiler.beginFrame(run.seconds());
    // Time before the first enter goes to the harness, in the second frame too: beginFrame must
    // leave the Wait stage that ended the first one.
    run.now += 1 * kMs;  // harness
    run.profiler.enter(vq::FrameStage::Physics);
    run.now += 3 * kMs;
    run.profiler.enter(vq::FrameStage::Components);
    run.now += 2 * kMs;
    // A sound played from a component: audio's, then the components' again.
    EXPECT_EQ(run.profiler.enter(vq::FrameStage::Audio), vq::FrameStage::Components);
    run.now += 1 * kMs;
    run.profiler.enter(vq::FrameStage::Components);
    run.now += 2 * kMs;
    run.profiler.enter(vq::FrameStage::Wait);
    run.now += 7 * kMs;
  }
  const vq::FrameReport r = run.finish();
  // Averages over the frames; both are alike, so each figure equals one frame's, such as 2 + 2 ms
  // for the components.
  const auto ms = [&](vq::FrameStage s) { return r.stageMsPerFrame[static_cast<size_t>(s)]; };
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Harness), 1.0);
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Physics), 3.0);
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Components), 4.0);
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Audio), 1.0);
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Wait), 7.0);
  EXPECT_DOUBLE_EQ(ms(vq::FrameStage::Render), 0.0);
  EXPECT_NEAR(r.p50, 16.0, 0.01) << "a frame is all its stages, start to start";
}

TEST(FrameProfiler, CountsAllocationsOnlyInFramesAfterTheStart) {
  FakeRun run;  // steady from 1 s into the run
  // These four start at 0, 250, 500 and 750 ms, all before the steady second, so their 400
  // allocations must not show up below. The next frame starts at exactly 1 s and already counts.
  for (int i = 0; i < 4; ++i) {
    run.profiler.beginFrame(run.seconds());
    run.allocations += 100;  // the start's
    run.now += 250 * kMs;
  }
  const uint64_t perFrame[] = {0, 3, 0, 0, 5, 0};
  for (uint64_t made : perFrame) {
    run.profiler.beginFrame(run.seconds());
    run.allocations += made;
    run.now += 250 * kMs;
  }
  const vq::FrameReport r = run.finish();
  EXPECT_TRUE(r.countsAllocations);
  EXPECT_EQ(r.steadyFrames, 6);
  EXPECT_EQ(r.steadyAllocations, 8u);
  EXPECT_EQ(r.allocatingFrames, 2);
  // Counted from 1 over the whole run: four starting frames, one that allocates nothing, then the
  // one with 3.
  EXPECT_EQ(r.firstAllocatingFrame, 6);
  EXPECT_EQ(r.mostInOneFrame, 5u);

  const std::vector<std::string> lines = velquor::profileLines(r, 1.0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("per steady frame 1.333 (8 in the 6 frames from 1 s on; 2 frames allocated, the first "
                          "frame 6, at most 5 in one)"),
            std::string::npos)
      << lines[2];
}

TEST(FrameProfiler, SaysWhenAllocationsAreNotCountedOrNoFrameIsSteady) {
  // Without a second function the profiler has no allocation count to read, and the report has to
  // say so rather than print zero.
  vq::FrameProfiler uncounted([] { return int64_t{0}; });
  uncounted.beginFrame(0);
  uncounted.finish();
  EXPECT_NE(velquor::profileLines(uncounted.report(), 20.0)[2].find("not counted"), std::string::npos);

  FakeRun shortRun;
  shortRun.frame(16);
  // The 20 in the text comes from the argument to profileLines, not from the 1.0 given to the
  // profiler.
  EXPECT_NE(velquor::profileLines(shortRun.finish(), 20.0)[2].find("no steady frames (those from 20 s on)"),
            std::string::npos);
}

TEST(ProfileOption, AHeadlessRunPrintsItsFramesStagesAndAllocations) {
  testsupport::TempDir dir;
  const testsupport::RunResult r =
      testsupport::runVelquor("--headless --frames 200 --profile --seed 3 --data-dir '" + dir.path().string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Profile: 200 frames, frame time p50 "), std::string::npos) << r.output;
  // The spaces on both sides make each name match as a whole word.
  for (const char* stage : {"physics", "components", "routines", "animation", "render", "ui", "audio", "harness"})
    EXPECT_NE(r.output.find(std::string(" ") + stage + " "), std::string::npos) << stage << "\n" << r.output;
  EXPECT_NE(r.output.find("Profile: heap allocations per steady frame"), std::string::npos) << r.output;
  EXPECT_NE(testsupport::readFile(dir / "velquor.log").find("Profile: 200 frames"), std::string::npos)
      << "the report is in the log too";

  const testsupport::RunResult plain =
      testsupport::runVelquor("--headless --frames 20 --seed 3 --data-dir '" + dir.path().string() + "'");
  EXPECT_EQ(plain.output.find("Profile:"), std::string::npos) << plain.output;
}

}  // namespace
