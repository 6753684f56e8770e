#pragma once
// The game's scene "mainlv" with physics and an in-memory store that has played before,
// a run started once the track has laid its start, and the autoplayer steering: the run of the
// steady-frame test and the frame benchmarks.
#include "core/World.h"
#include "harness/Autoplayer.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/physics/BulletPhysics.h"

namespace testsupport {

struct AutoplayedRun {
  static constexpr float kFrame = 1 / 60.0f;

  explicit AutoplayedRun(uint64_t seed = 7);

  // Lets the autoplayer decide for the coming frame.
  void steer() { player.beforeFrame(world, world.time().unscaledTime() + kFrame); }
  // Steered frames.
  void frames(int count);

  vq::MemoryPreferenceStore store;
  // Declared before the world so that it outlives the world's colliders.
  vq::BulletPhysics physics;
  vq::World world;
  velquor::Autoplayer player;
};

}  // namespace testsupport
