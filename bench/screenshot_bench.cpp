// Writing a screenshot (F12, --screenshot) of a frame of the game at the window's size,
// 540 x 960: the PNG's filtering and compression, as the player waits on it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "BenchSupport.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"
#include "run/run.h"
#include "scene/mainlv.h"

namespace {

void BM_SaveScreenshot540x960(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::optional<vq::sdl::Window> window;
  if (!benchsupport::openWindow(state, window)) return;
  window->resize(540, 960);
  vq::MemoryPreferenceStore store;
  vq::World world(7);
  world.services().prefs = &store;
  addScenes(world);
  world.loadSceneNow("mainlv");
  startRunWithoutMenu(world);
  world.input().screen = window->drawableSize();
  vq::gl::Renderer renderer(world);
  for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
  const vq::Picture picture = renderer.readPixels();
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
