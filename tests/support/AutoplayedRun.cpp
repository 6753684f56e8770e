#include "support/AutoplayedRun.h"

#include "run/run.h"
#include "scene/mainlv.h"

namespace testsupport {

AutoplayedRun::AutoplayedRun(uint64_t seed) : world(seed) {
  store.setInt("hd", 1);
  world.services().prefs = &store;
  world.addSystem(physics);
  world.services().physics = &physics;
  addScenes(world);
  world.loadSceneNow("mainlv");
  startRunWithoutMenu(world);
}

void AutoplayedRun::frames(int count) {
  for (int i = 0; i < count; ++i) {
    steer();
    world.frame(kFrame);
  }
}

}  // namespace testsupport
