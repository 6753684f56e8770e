// A run the autoplayer keeps alive, at minute 1 and after ten minutes of track growth,
// when every slot has been recycled many times and the patterns lie far along the track.
// Two costs of its frames, each timed and counted alone while the other runs untimed:
// the game's own frame (world.frame), and the autoplayer's reading of the track and its
// decision before it.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "run/run.h"
#include "support/AutoplayedRun.h"

namespace {

constexpr int kFramesPerMinute = 3600;

enum class Timed { gameFrame, planning };

void timeFrames(benchmark::State& state, int minutesBefore, Timed timed) {
  testsupport::AutoplayedRun run;
  run.frames(minutesBefore * kFramesPerMinute);
  const auto steer = [&run] { run.steer(); };
  const auto frame = [&run] { run.world.frame(testsupport::AutoplayedRun::kFrame); };
  benchsupport::HandTimed timer(state);
  for (auto _ : state) {
    if (timed == Timed::gameFrame) {
      steer();
      timer.time(frame);
    } else {
      timer.time(steer);
      frame();
    }
  }
  timer.report("allocs/frame");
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
void aMinuteOfFrames(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Iterations(kFramesPerMinute)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_GameFrame, minute1, 1)->Apply(aMinuteOfFrames);
BENCHMARK_CAPTURE(BM_GameFrame, minute10, 10)->Apply(aMinuteOfFrames);
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute1, 1)->Apply(aMinuteOfFrames);
BENCHMARK_CAPTURE(BM_AutoplayerPlanning, minute10, 10)->Apply(aMinuteOfFrames);

}  // namespace
