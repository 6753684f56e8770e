// Writing a screenshot (F12, --screenshot) of a frame of the game at the window's size,
// 540 x 960: the PNG's filtering and compression, as the player waits on it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "run/run.h"

namespace {

void BM_SaveScreenshot540x960(benchmark::State& state) {
  benchsupport::GameWindow game;
  if (!game.open(state, 540, 960, [](vq::World& world) { startRunWithoutMenu(world); })) return;
  vq::World& world = game.world;
  for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
  const vq::Picture picture = game.renderer->readPixels();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "velquor-bench-screenshot.png";

  for (auto _ : state)
    if (!vq::gl::savePng(picture, path)) state.SkipWithError("cannot write the screenshot");
  state.counters["kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
  state.counters["width"] = picture.width;
  state.counters["height"] = picture.height;
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveScreenshot540x960)->Unit(benchmark::kMillisecond);

}  // namespace
