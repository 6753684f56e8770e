// Steady frames of a run allocate nothing on the heap. A test of allocations, not of
// speed: the benchmarks time the same frames.
#include <gtest/gtest.h>

#include "core/World.h"
#include "harness/Autoplayer.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/physics/BulletPhysics.h"
#include "run/run.h"
#include "scene/mainlv.h"
#include "support/AllocationCounter.h"

namespace {

TEST(SteadyFrames, AHeadlessAutoplayedRunAllocatesNothing) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "AddressSanitizer owns the allocator";
  vq::MemoryPreferenceStore store;
  store.setInt("hd", 1);
  vq::BulletPhysics physics;
  vq::World world(7);
  world.services().prefs = &store;
  world.addSystem(physics);
  world.services().physics = &physics;
  addScenes(world);
  world.loadSceneNow("mainlv");
  startRunWithoutMenu(world);
  velquor::Autoplayer player;
  constexpr double kFrame = 1 / 60.0;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      player.beforeFrame(world, world.time().unscaledTime() + kFrame);
      world.frame(static_cast<float>(kFrame));
    }
  };
  // Through the start, the building of the first patterns, the first recycled slots and
  // the first lane changes, jumps and rolls.
  frames(1200);
  const uint64_t before = testsupport::allocations();
  ASSERT_GT(before, 0u) << "the counter sees the start's allocations";
  frames(3000);
  const uint64_t made = testsupport::allocations() - before;
  EXPECT_TRUE(world.context<RunState>().isplay) << "the run went on all along";
  EXPECT_EQ(made, 0u) << "in 3000 frames of a run under way";
}

}  // namespace
