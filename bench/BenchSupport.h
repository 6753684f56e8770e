#pragma once
// Small pieces the benchmarks share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/Window.h"

namespace benchsupport {

// The value below which `fraction` of the samples lie (0.5: the median).
inline double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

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

}  // namespace benchsupport
