// The autoplayer's own cost in a frame: its reading of the track and its decision, at
// minute 1 and after ten minutes of track growth. The game's frames run between, untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSupport.h"
#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"

namespace {

constexpr int kFramesPerMinute = 3600;

void BM_AutoplayerPlanning(benchmark::State& state, int minutesBefore) {
  testsupport::AutoplayedRun run;
  run.frames(minutesBefore * kFramesPerMinute);
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t allocationsBefore = testsupport::allocations();
    const auto start = std::chrono::steady_clock::now();
    run.steer();
    const auto end = std::chrono::steady_clock::now();
    allocations += testsupport::allocations() - allocationsBefore;
    run.world.frame(testsupport::AutoplayedRun::kFrame);
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["p50_us"] = benchsupport::percentile(micros, 0.5);
  state.counters["p99_us"] = benchsupport::percentile(micros, 0.99);
  state.counters["alive"] = run.world.context<RunState>().isplay ? 1 : 0;
}
// A minute of frames each: from minute 1 to 2, and from minute 10 to 11.
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute1, 1)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute10, 10)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
