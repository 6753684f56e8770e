#pragma once
// Small pieces the benchmarks share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"
#include "support/AllocationCounter.h"

namespace benchsupport {

// The value below which `fraction` of the samples lie (0.5: the median).
inline double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

// The iterations of a benchmark timed by hand (UseManualTime), one call each: their times
// and the heap allocations made in them.
class HandTimed {
 public:
  explicit HandTimed(benchmark::State& state) : state_(state) {
    micros_.reserve(static_cast<size_t>(state.max_iterations));
  }
  // Times f as this iteration's work and counts its allocations.
  template <class F>
  void time(F&& f) {
    const uint64_t before = testsupport::allocations();
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    allocations_ += testsupport::allocations() - before;
    const double seconds = std::chrono::duration<double>(end - start).count();
    state_.SetIterationTime(seconds);
    micros_.push_back(seconds * 1e6);
  }
  // The counters: the allocations an iteration as `allocationsName`, and the times'
  // median and 99th percentile as "p50_us" and "p99_us".
  void report(const char* allocationsName) {
    state_.counters[allocationsName] = static_cast<double>(allocations_) / static_cast<double>(state_.iterations());
    state_.counters["p50_us"] = percentile(micros_, 0.5);
    state_.counters["p99_us"] = percentile(micros_, 0.99);
  }

 private:
  benchmark::State& state_;
  std::vector<double> micros_;
  uint64_t allocations_ = 0;
};

// Opens the benchmark's window into `window`; without a display the benchmark is skipped,
// saying why, and false comes back.
inline bool openWindow(benchmark::State& state, std::optional<vq::sdl::Window>& window) {
  try {
    window.emplace("Velquor bench");
    return true;
  } catch (const vq::sdl::NoDisplay& e) {
    state.SkipWithError((std::string("no GL context: ") + e.what()).c_str());
    return false;
  }
}

// The game's scene "mainlv", seed 7, over a store in memory, drawn into an offscreen
// window (llvmpipe with four rasteriser threads on CI, unless LP_NUM_THREADS says
// otherwise).
struct GameWindow {
  // Opens the window at width x height and loads the scene; `dress` adds to it before the
  // renderer is made over it. Without a display the benchmark is skipped and false comes
  // back.
  bool open(benchmark::State& state, int width, int height, const std::function<void(vq::World&)>& dress = {});

  // Declared in this order so that the renderer goes first and the GL context last.
  std::optional<vq::sdl::Window> window;
  vq::MemoryPreferenceStore store;
  vq::World world{7};
  std::optional<vq::gl::Renderer> renderer;
};

}  // namespace benchsupport
