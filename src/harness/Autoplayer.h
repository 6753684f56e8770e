#pragma once
// The built-in player of `velquor --autoplay`. Before each frame it looks at the track
// ahead of the character as a player looks at the screen: the object "player" with its
// capsule and rigid body, the tagged colliders of the track with their bounds (the moving
// trains among them), the coins and pick-ups, the run's speed and powers with their timer
// bars, the end of a flight's coin trail, and the boards in store. Then it swipes to
// change lane, jump or roll (AutoplayerPlan.h), and double-taps for a stored board when
// it finds no way out. It touches nothing but the pointer. Told to, it lets go at a given
// time, so that a run ends (it seldom dies by itself).
#include <cstddef>
#include <limits>
#include <vector>

#include "core/Physics.h"
#include "core/SceneObject.h"
#include "harness/AutoplayerPlan.h"
#include "harness/Gestures.h"

namespace velquor {

class Autoplayer {
 public:
  Autoplayer();

  // Decides on the scene as the last frame left it and feeds the gestures due in the
  // coming frame, which ends at real time frameEnd.
  void beforeFrame(vq::World& world, double frameEnd);
  // Takes no more decisions from that real time on; the gestures under way play out.
  void steerUntil(double realTime) { steerUntil_ = realTime; }

 private:
  void play(vq::World& world);
  autoplay::Runner readRunner(vq::World& world, const vq::SceneObject& player);
  // A tagged collider of the track, with its world-space bounds as they were when neither
  // its object nor an ancestor had a transform stamp above `stamp`, and its shape was at
  // `revision`. Scenery moves seldom: most frames find the bounds still true.
  struct TrackCollider {
    vq::Ref<vq::Collider> collider;
    autoplay::Part part;
    vq::ObjectRef drives;  // the anchor of the moving train it is part of
    bool read = false;     // the bounds were worked out once
    uint32_t revision = 0;
    uint64_t stamp = 0;
    vq::Vec3 lo{0.0f}, hi{0.0f};
  };

  // The track's tagged colliders, gathered again whenever objects come or go.
  void gatherColliders(vq::World& world);
  // The world-space bounds of the track's parts and loot near the character.
  void readTrack(const autoplay::Runner& r);
  // Game seconds of level flight left before the fall: to the end of the trail, or of the
  // long flight's bar.
  float levelFor(vq::World& world, const autoplay::Runner& r) const;
  void swipe(vq::World& world, autoplay::Gesture gesture, const autoplay::Runner& r);
  // A stored board on a double tap when no lane stays open for long.
  bool mountBoard(vq::World& world, const autoplay::Choice& choice, const autoplay::Runner& r);

  double steerUntil_ = std::numeric_limits<double>::infinity();
  GestureQueue gestures_;
  vq::ObjectRef player_;
  std::vector<TrackCollider> colliders_, lastGathered_;
  size_t gatheredAt_ = 0;       // the world's object count when the colliders were gathered, or since
  double gatheredTime_ = -1e9;  // and the game time
  std::vector<autoplay::Box> track_, loot_;
  vq::ObjectRef flightEnd_;                   // the nearest last coin of a flight's trail
  double jumpedAt_ = -1e9, rolledAt_ = -1e9;  // game time the last jump and roll took effect
  float jumpAir_ = 0;                         // how long that jump stays up
  double boardTriedAt_ = -1e9;                // game time of the last double tap for a board
  bool changeQueued_ = false;                 // a lane swipe was made during a lane change
  int settledFrames_ = 0;                     // frames since the character last moved sideways
};

}  // namespace velquor
