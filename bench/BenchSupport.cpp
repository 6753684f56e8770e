#include "BenchSupport.h"

#include <cstdlib>

#include "scene/mainlv.h"

namespace benchsupport {

bool GameWindow::open(benchmark::State& state, int width, int height, const std::function<void(vq::World&)>& dress) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The targets are for llvmpipe with four rasteriser threads; LP_NUM_THREADS set outside
  // (every core, say) wins.
  setenv("LP_NUM_THREADS", "4", 0);
  if (!openWindow(state, window)) return false;
  window->resize(width, height);
  world.services().prefs = &store;
  addScenes(world);
  world.loadSceneNow("mainlv");
  if (dress) dress(world);
  world.input().screen = window->drawableSize();
  renderer.emplace(world);
  return true;
}

}  // namespace benchsupport
