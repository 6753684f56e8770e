#pragma once
// A player's finger on the primary pointer, played into the world frame by frame. The
// harness script and the autoplayer gesture through it, as the swipe reader and the
// double-tap reader would see a real finger.
#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace vq {
class World;
}

namespace velquor {

enum class SwipeWay { left, right, up, down };

// Gestures queue behind each other: each plays out its steps in order, one step a frame,
// after the one before it has ended, so that the readers see every press, move and lift.
class GestureQueue {
 public:
  enum class Kind { Down, Move, Up };

  GestureQueue() { steps_.reserve(64); }

  // One pointer step.
  void pointer(Kind kind, vq::Vec2 at);
  // Down at the screen centre, a move of W/5 pixels that way on the next frame, up on the
  // frame after.
  void swipe(vq::World& world, SwipeWay way);
  // Two short presses at the centre, the second 0.1 s after the first.
  void doubleTap(vq::World& world);

  // Applies the step due in the coming frame, which ends at real time frameEnd.
  void feed(vq::World& world, double frameEnd);
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    Kind kind;
    vq::Vec2 at;
    bool startsGesture;
    double afterStart;  // real seconds after the gesture's first step, at the least
  };

  std::vector<Step> steps_;
  int64_t lastStepFrame_ = -1;
  double gestureStart_ = 0;  // end time of the frame the current gesture began in
};

}  // namespace velquor
