// One frame of the whole game steered by the autoplayer: its reading of the track and its
// decision before the frame, then the frame itself. The run stays alive for as long as
// the benchmark runs, so every frame is one of a run in progress.
#include <benchmark/benchmark.h>

#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"

namespace {

void BM_AutoplayedFrame(benchmark::State& state) {
  testsupport::AutoplayedRun run;
  const auto frame = [&run] { run.frames(1); };
  // Through the start, the building of the patterns and the first recycled slots.
  for (int i = 0; i < 1200; ++i) frame();
  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["alive"] = run.world.context<RunState>().isplay ? 1 : 0;
}
BENCHMARK(BM_AutoplayedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
