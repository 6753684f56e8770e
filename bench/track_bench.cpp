// A frame of a run with the whole track built: every scenery segment and pattern obstacle
// in the scene, the character running at full speed, slots recycled and patterns laid as
// it goes. With and without the physics system, which follows every moved obstacle.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/physics/BulletPhysics.h"
#include "run/Playermuving.h"
#include "scene/track.h"
#include "support/AllocationCounter.h"
#include "track/Makesupway.h"

namespace {

void runTrackFrames(benchmark::State& state, bool withPhysics) {
  vq::MemoryPreferenceStore store;
  store.setInt("hd", 1);
  std::unique_ptr<vq::BulletPhysics> physics;
  vq::World world;
  if (withPhysics) {
    physics = std::make_unique<vq::BulletPhysics>();
    world.addSystem(*physics);
    world.services().physics = physics.get();
  }
  world.services().prefs = &store;
  world.addScene("track", [](vq::World& w) {
    buildTrack(w);
    w.create("player").add<Playermuving>();
  });
  world.loadSceneNow("track");
  // Through the initial layout and the start patterns, then one cycle of the slots.
  for (int i = 0; i < 400; ++i) world.frame(1 / 60.0f);
  RunState& run = world.context<RunState>();
  run.speedmuving = 16;
  run.isplay = true;
  for (int i = 0; i < 60 * 45; ++i) world.frame(1 / 60.0f);

  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) world.frame(1 / 60.0f);
  state.counters["obstacles"] = static_cast<double>(world.instance<Makesupway>()->allObstacles().size());
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  if (physics) world.removeSystem(*physics);
}

void BM_TrackFrame(benchmark::State& state) {
  runTrackFrames(state, false);
}
BENCHMARK(BM_TrackFrame)->Unit(benchmark::kMicrosecond);

void BM_TrackFrameWithPhysics(benchmark::State& state) {
  runTrackFrames(state, true);
}
BENCHMARK(BM_TrackFrameWithPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace
