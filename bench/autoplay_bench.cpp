// One frame of the whole game steered by the autoplayer: its reading of the track and its
// decision before the frame, then the frame itself. The run stays alive for as long as
// the benchmark runs, so every frame is one of a run in progress.
#include <benchmark/benchmark.h>

#include "core/World.h"
#include "harness/Autoplayer.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/physics/BulletPhysics.h"
#include "run/Playermuving.h"
#include "run/Skipmenu.h"
#include "scene/mainlv.h"
#include "support/AllocationCounter.h"

namespace {

void BM_AutoplayedFrame(benchmark::State& state) {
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
  const auto frame = [&] {
    player.beforeFrame(world, world.time().unscaledTime() + 1 / 60.0);
    world.frame(1 / 60.0f);
  };
  // Through the start, the building of the patterns and the first recycled slots.
  for (int i = 0; i < 1200; ++i) frame();
  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["alive"] = world.context<RunState>().isplay ? 1 : 0;
}
BENCHMARK(BM_AutoplayedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
