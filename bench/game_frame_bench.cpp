// A run the autoplayer keeps alive, at minute 1 and after ten minutes of track growth,
// when every slot has been recycled many times and the patterns lie far along the track.
// Two costs of its frames, each timed and counted alone while the other runs untimed:
// the game's own frame (world.frame), and the autoplayer's reading of the track and its
// decision before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchSupport.h"
#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"

namespace {

constexpr int kFramesPerMinute = 3600;

enum class Timed { gameFrame, planning };

void timeFrames(benchmark::State& state, int minutesBefore, Timed timed) {
  testsupport::AutoplayedRun run;
  run.frames(minutesBefore * kFramesPerMinute);
  const auto steer = [&run] { run.steer(); };
  const auto frame = [&run] { run.world.frame(testsupport::AutoplayedRun::kFrame); };
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  uint64_t allocations = 0;
  for (auto _ : state) {
    if (timed == Timed::gameFrame) steer();
    const uint64_t allocationsBefore = testsupport::allocations();
    const auto start = std::chrono::steady_clock::now();
    timed == Timed::gameFrame ? frame() : steer();
    const auto end = std::chrono::steady_clock::now();
    allocations += testsupport::allocations() - allocationsBefore;
    if (timed == Timed::planning) frame();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["p50_us"] = benchsupport::percentile(micros, 0.5);
  state.counters["p99_us"] = benchsupport::percentile(micros, 0.99);
  state.counters["alive"] = run.world.context<RunState>().isplay ? 1 : 0;
  const Playermuving* player = run.world.instance<Playermuving>();
  state.counters["z"] = player ? player->object().position().z : 0;
}

void BM_GameFrame(benchmark::State& state, int minutesBefore) {
  timeFrames(state, minutesBefore, Timed::gameFrame);
}
void BM_AutoplayerPlanning(benchmark::State& state, int minutesBefore) {
  timeFrames(state, minutesBefore, Timed::planning);
}

// A minute of frames each: from minute 1 to 2, and from minute 10 to 11.
BENCHMARK_CAPTURE(BM_GameFrame, minute1, 1)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameFrame, minute10, 10)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute1, 1)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute10, 10)
    ->UseManualTime()
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
