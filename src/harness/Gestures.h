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

class GestureQueue {
 public:
  enum class Kind { Down, Move, Up };

  GestureQueue() { steps_.reserve(16); }

  // One pointer step, from the coming frame on.
  void pointer(vq::World& world, Kind kind, vq::Vec2 at);
  // Down at the screen centre, a move of W/5 pixels that way on the next frame, up on the
  // frame after.
  void swipe(vq::World& world, SwipeWay way);
  // Two short presses at the centre, the second 0.1 s after the coming frame, which ends
  // at real time frameEnd.
  void doubleTap(vq::World& world, double frameEnd);

  // Applies the steps due in the coming frame, which ends at real time frameEnd. Steps
  // happen in order: each waits for the one before it, and a press stays visible for at
  // least one frame.
  void feed(vq::World& world, double frameEnd);
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    Kind kind;
    vq::Vec2 at;
    int64_t notBeforeFrame;
    double notBeforeTime;
  };

  std::vector<Step> steps_;
};

}  // namespace velquor
