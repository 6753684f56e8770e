// The main menu over the 3D scene at 720 x 1280 on whatever GL the machine has (llvmpipe
// with four rasteriser threads on CI): the whole frame, and the widgets' pass alone drawn
// over it. The menu is reached as a player reaches it, through the loading screen and
// the camera's fly-in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

bool shown(const vq::World& world, const char* panel) {
  return world.find(panel) != nullptr;
}

void BM_MainMenuFrame720x1280(benchmark::State& state) {
  benchsupport::GameWindow game;
  if (!game.open(state, 720, 1280)) return;
  vq::World& world = game.world;
  vq::gl::Renderer& renderer = *game.renderer;
  // The loading screen, then the menu's entrance and the fly-in settling.
  for (int i = 0; i < 60 * 20 && (shown(world, "paneloading") || !shown(world, "panelmain")); ++i) world.frame(kFrame);
  for (int i = 0; i < 60 * 3; ++i) world.frame(kFrame);
  if (!shown(world, "panelmain")) {
    state.SkipWithError("the main menu did not open");
    return;
  }

  std::vector<double> uiMs;
  for (auto _ : state) {
    renderer.render();
    glFinish();
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    renderer.ui().draw(world, world.input().screen);
    glFinish();
    uiMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.ResumeTiming();
  }
  state.counters["ui ms (median)"] = benchsupport::percentile(uiMs, 0.5);
  state.counters["ui draw calls"] = renderer.ui().drawCalls();
  state.counters["scene draw calls"] = renderer.scene().drawCalls();
  state.counters["rasteriser threads"] = std::atoi(std::getenv("LP_NUM_THREADS"));
  state.counters["width"] = world.input().screen.width;
  state.counters["height"] = world.input().screen.height;
}
BENCHMARK(BM_MainMenuFrame720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
