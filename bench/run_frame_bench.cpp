// One frame of a run with the character running: the world, the Bullet physics system and
// the character's scene content (the player, its colliders and models, the ground and the
// side walls, the swipe reader, the sound manager, the store) and the camera rigs, which
// run the start sequence. The track has a benchmark of its own.
#include <benchmark/benchmark.h>

#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/physics/BulletPhysics.h"
#include "progress/managerdata.h"
#include "run/Playermuving.h"
#include "run/Skipmenu.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "support/AllocationCounter.h"

namespace {

void BM_RunFrameWithTheCharacterRunning(benchmark::State& state) {
  vq::MemoryPreferenceStore store;
  vq::BulletPhysics physics;
  vq::World world(7);
  world.services().prefs = &store;
  world.addSystem(physics);
  world.services().physics = &physics;
  world.addScene("run", [](vq::World& w) {
    w.create("managerdata").add<managerdata>();
    buildCharacter(w);
    buildCameraRig(w);
  });
  world.loadSceneNow("run");
  startRunWithoutMenu(world);
  // Past the start sequence, which has the character at full speed after about 1.7 s.
  for (int i = 0; i < 180; ++i) world.frame(1 / 60.0f);
  const uint64_t allocationsBefore = testsupport::allocations();
  for (auto _ : state) world.frame(1 / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["z"] = world.instance<Playermuving>()->object().position().z;
}
BENCHMARK(BM_RunFrameWithTheCharacterRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
