// Steady frames of a run allocate nothing on the heap. A test of allocations, not of
// speed: the benchmarks time the same frames.
#include <gtest/gtest.h>

#include <vector>

#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"

namespace {

TEST(SteadyFrames, AHeadlessAutoplayedRunAllocatesNothing) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "AddressSanitizer owns the allocator";
  testsupport::AutoplayedRun run;
  // Through the start, the building of the first patterns, the first recycled slots and
  // the first lane changes, jumps and rolls.
  constexpr int kStart = 1200;
  run.frames(kStart);
  ASSERT_GT(testsupport::allocations(), 0u) << "the counter sees the start's allocations";
  // Ten minutes of a run under way: every slot recycled many times over, and moments
  // when more routines are live at once than ever before.
  constexpr int kEnd = 10 * 3600;
  std::vector<int> allocatingFrames;
  allocatingFrames.reserve(kEnd);
  for (int frame = kStart; frame < kEnd; ++frame) {
    const uint64_t before = testsupport::allocations();
    run.frames(1);
    if (testsupport::allocations() != before) allocatingFrames.push_back(frame);
  }
  EXPECT_TRUE(run.world.context<RunState>().isplay) << "the run went on all along";
  EXPECT_TRUE(allocatingFrames.empty()) << allocatingFrames.size() << " frames allocated, the first at frame "
                                        << (allocatingFrames.empty() ? 0 : allocatingFrames.front());
}

}  // namespace
