// The frame loop's own cost: many components that do nothing per frame, and many routines
// that wait and resume.
#include <benchmark/benchmark.h>

#include "core/World.h"
#include "support/AllocationCounter.h"

namespace {

struct Idle : vq::ComponentOf<Idle> {};

struct Ticker : vq::ComponentOf<Ticker> {
  int ticks = 0;
  void onFrame() override { ticks++; }
};

// One routine that waits a little game time, again and again.
struct Looper : vq::ComponentOf<Looper> {
  vq::Routine loop(float seconds) {
    for (;;) co_await vq::wait(seconds);
  }
};

void BM_FrameWithIdleComponentsAndLiveRoutines(benchmark::State& state) {
  vq::World world;
  for (int i = 0; i < 10000; ++i) world.create("idle").add<Idle>();
  for (int i = 0; i < 100; ++i) world.create("ticker").add<Ticker>();
  Looper& looper = world.create("looper").add<Looper>();
  for (int i = 0; i < 1000; ++i) looper.startRoutine(looper.loop(0.001f * static_cast<float>(i % 50)));
  world.frame(1 / 60.0f);
  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) world.frame(1 / 60.0f);
  state.counters["routines"] = static_cast<double>(world.scheduler().liveCount());
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithIdleComponentsAndLiveRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
