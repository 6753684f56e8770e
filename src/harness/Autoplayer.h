#pragma once
// The built-in player of `velquor --autoplay`. Before each frame it looks at the track
// ahead of the character as a player looks at the screen, through the scene alone: the
// object "player" with its capsule and rigid body, and the tagged colliders of the track
// with their bounds. Then it swipes to change lane, jump or roll (AutoplayerPlan.h). It
// touches nothing but the pointer.
#include <cstddef>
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

 private:
  void play(vq::World& world);
  autoplay::Runner readRunner(vq::World& world, const vq::SceneObject& player);
  // A tagged collider of the track, with its world-space bounds as they were when neither
  // its object nor an ancestor had a transform stamp above `stamp`, and its shape was at
  // `revision`. Scenery moves seldom: most frames find the bounds still true.
  struct TrackCollider {
    vq::Ref<vq::Collider> collider;
    autoplay::Part part;
    bool read = false;  // the bounds were worked out once
    uint32_t revision = 0;
    uint64_t stamp = 0;
    vq::Vec3 lo{0.0f}, hi{0.0f};
  };

  // The track's tagged colliders, gathered again whenever objects come or go.
  void gatherColliders(vq::World& world);
  // The world-space bounds of the track's parts near the character.
  void readTrack(float z);
  void swipe(vq::World& world, autoplay::Gesture gesture, const autoplay::Runner& r);

  GestureQueue gestures_;
  vq::ObjectRef player_;
  std::vector<TrackCollider> colliders_, lastGathered_;
  size_t gatheredAt_ = 0;       // the world's object count when the colliders were gathered
  double gatheredTime_ = -1e9;  // and the game time
  std::vector<autoplay::Box> track_;
  vq::Vec3 last_{0.0f};                       // the character's position after the frame before
  float speed_ = 16;                          // the run's forward speed, units per game second
  double jumpedAt_ = -1e9, rolledAt_ = -1e9;  // game time the last jump and roll took effect
  bool changeQueued_ = false;                 // a lane swipe was made during a lane change
  int settledFrames_ = 0;                     // frames since the character last moved sideways
};

}  // namespace velquor
