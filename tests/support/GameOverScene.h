#pragma once
// The menu controller, the in-run display, the character, the camera rigs and the game
// over's panels (and the mystery box, which a run's box leads on from) in a world with
// physics, over an in-memory store of a game played before ("hd" 1).
#include <cstdint>
#include <sstream>

#include "core/Trace.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "support/PhysicsWorld.h"
#include "ui/UImanager.h"

namespace testsupport {

class GameOverScene {
 public:
  struct Options {
    uint64_t seed = 1;
    bool box = false;
    // Traced into `out`, a trace frame ending with each frame.
    bool traced = false;
  };
  explicit GameOverScene(const Options& options);

  vq::World& world() { return w.world; }
  UImanager& menus() { return *world().instance<UImanager>(); }
  managerdata& data() { return *world().instance<managerdata>(); }
  Playermuving& player() { return *world().instance<Playermuving>(); }
  RunState& run() { return world().context<RunState>(); }
  // Frames of 1/60 s.
  void frames(int count);
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  static bool shown(const vq::ObjectRef& ref) { return ref && ref->activeInHierarchy(); }

  vq::MemoryPreferenceStore store;
  std::ostringstream out;
  vq::Trace trace{out};
  PhysicsWorld w;

 private:
  bool traced_;
};

}  // namespace testsupport
