// Rendering one frame of the game's scene at 720 x 1280 on whatever GL the machine has
// (llvmpipe on CI): the 3D pass with shadows and sky, and a screenful of widgets. The
// allocations it counts are all inside the GL driver: the renderer makes none of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchSupport.h"
#include "core/Animator.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "scene/looks/Looks.h"
#include "support/AllocationCounter.h"

namespace {

// A run's display: a score, a coin count, a pause button and five power-up bars.
void addHud(vq::World& world) {
  vq::SceneObject& canvas = world.create("hud");
  canvas.add<vq::Canvas>();
  for (int i = 0; i < 5; ++i) {
    vq::SceneObject& bar = world.create("bar", &canvas);
    bar.add<vq::UiRect>().anchorAt({0.0f, 0.6f - 0.06f * static_cast<float>(i)}, {300.0f, 40.0f});
    bar.add<vq::Slider>().value = 0.2f * static_cast<float>(i);
  }
  for (const char* text : {"012345", "00321"}) {
    vq::SceneObject& label = world.create("label", &canvas);
    label.add<vq::UiRect>().anchorAt({1.0f, text[1] == '1' ? 0.97f : 0.92f}, {500.0f, 90.0f});
    auto& l = label.add<vq::Label>();
    l.text = text;
    l.fontSize = 80.0f;
    l.outline = true;
  }
  vq::SceneObject& pause = world.create("BtnPause", &canvas);
  pause.add<vq::UiRect>().anchorAt({0.0f, 1.0f}, {140.0f, 140.0f});
  pause.add<vq::Image>().cornerRadius = 30.0f;
}

void BM_RenderGameFrame720x1280(benchmark::State& state) {
  benchsupport::GameWindow game;
  const bool opened = game.open(state, 720, 1280, [](vq::World& world) {
    if (!world.find("player")) {
      vq::SceneObject& model = world.create("nvchinh", &world.create("player"));
      model.add<vq::Animator>().addBool("play", true);
      addCharacterLook(model, "nvchinh");
    }
    addHud(world);
  });
  if (!opened) return;
  vq::World& world = game.world;
  vq::gl::Renderer& renderer = *game.renderer;
  // The first frames compile shaders and grow buffers.
  for (int i = 0; i < 5; ++i) world.frame(1 / 60.0f);
  // The scene's loading screen would hide the 3D pass.
  if (vq::SceneObject* loading = world.find("paneloading")) loading->setActive(false);
  world.frame(1 / 60.0f);

  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) {
    renderer.render();
    glFinish();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["rasteriser threads"] = std::atoi(std::getenv("LP_NUM_THREADS"));
  state.counters["draw calls"] = renderer.drawCalls();
  state.counters["instances"] = renderer.scene().instancesDrawn();
  state.counters["width"] = world.input().screen.width;
  state.counters["height"] = world.input().screen.height;
}
BENCHMARK(BM_RenderGameFrame720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
