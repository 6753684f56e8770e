// Steady frames of a run allocate nothing on the heap. A test of allocations, not of
// speed: the benchmarks time the same frames.
#include <gtest/gtest.h>

#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"

namespace {

TEST(SteadyFrames, AHeadlessAutoplayedRunAllocatesNothing) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "AddressSanitizer owns the allocator";
  testsupport::AutoplayedRun run;
  // Through the start, the building of the first patterns, the first recycled slots and
  // the first lane changes, jumps and rolls.
  run.frames(1200);
  const uint64_t before = testsupport::allocations();
  ASSERT_GT(before, 0u) << "the counter sees the start's allocations";
  run.frames(3000);
  const uint64_t made = testsupport::allocations() - before;
  EXPECT_TRUE(run.world.context<RunState>().isplay) << "the run went on all along";
  EXPECT_EQ(made, 0u) << "in 3000 frames of a run under way";
}

}  // namespace
