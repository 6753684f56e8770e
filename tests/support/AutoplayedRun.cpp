#include "support/AutoplayedRun.h"

#include "run/run.h"
#include "scene/mainlv.h"
#include "track/track.h"

namespace testsupport {

AutoplayedRun::AutoplayedRun(uint64_t seed) : world(seed) {
  store.setInt("hd", 1);
  world.services().prefs = &store;
  world.addSystem(physics);
  world.services().physics = &physics;
  addScenes(world);
  world.loadSceneNow("mainlv");
  // As the window's quick play starts it: once the start patterns are laid, so that none
  // is laid around a character already under way.
  while (!world.instance<Makesupway>()->startLaid()) world.frame(kFrame);
  startRunWithoutMenu(world);
}

void AutoplayedRun::frames(int count) {
  for (int i = 0; i < count; ++i) {
    steer();
    world.frame(kFrame);
  }
}

}  // namespace testsupport
