// What --profile adds to a frame: the game's frame of an autoplayed run at minute 1, with
// the frame profiler timing each part of it (compare BM_GameFrame/minute1, without).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/FrameProfiler.h"
#include "support/AutoplayedRun.h"

namespace {

void BM_ProfiledGameFrame(benchmark::State& state) {
  testsupport::AutoplayedRun run;
  run.frames(3600);
  vq::FrameProfiler profiler(vq::FrameProfiler::steadyNanoseconds);
  run.world.setProfiler(&profiler);
  benchsupport::HandTimed timer(state);
  for (auto _ : state) {
    run.steer();
    timer.time([&] {
      profiler.beginFrame(run.world.time().unscaledTime());
      run.world.frame(testsupport::AutoplayedRun::kFrame);
    });
  }
  timer.report("allocs/frame");
  run.world.setProfiler(nullptr);
}
BENCHMARK(BM_ProfiledGameFrame)->UseManualTime()->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
