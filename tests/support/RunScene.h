#pragma once
// The character's scene content in a world with physics and an in-memory store, without
// the track: the player on the ground of the three lanes, with its swipe reader, sound
// manager and power flags, and the camera rigs, which end a flight once the character is
// down. Optionally a run already in progress, as the start sequence leaves it.
#include "platform/MemoryPreferenceStore.h"
#include "run/Playermuving.h"
#include "support/PhysicsWorld.h"

namespace testsupport {

class RunScene {
 public:
  explicit RunScene(bool running = true);

  void frames(int count) { w.frames(count); }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Frames until the next physics step has run.
  void untilPhysicsStep();
  // A swipe as a finger makes it: down, a move of (dx, dy) pixels on the next frame, up
  // on the frame after.
  void swipe(vq::Vec2 move, vq::Vec2 from = {540, 960});
  void tap(vq::Vec2 at = {540, 960});

  Playermuving& player() { return *world.instance<Playermuving>(); }
  RunState& run() { return world.context<RunState>(); }
  vq::Vec3 position() { return player().object().position(); }
  void placeAt(vq::Vec3 p) { player().object().setPosition(p); }
  bool anim(const char* parameter);
  // Swipe sounds played so far.
  int swipeSounds();

  vq::MemoryPreferenceStore store;
  PhysicsWorld w;
  vq::World& world = w.world;
};

}  // namespace testsupport
