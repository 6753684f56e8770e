/*
 * Turns gestures into single pointer steps and plays them into the world's input. The gesture
 * methods append to one queue, and feed applies the front step once it is due, then drops it. A
 * step still waiting holds back those behind it, so feed has to be called before frame after frame
 * for a gesture to finish.
 */
#include "harness/Gestures.h"

#include "core/World.h"

namespace velquor {

namespace {
constexpr double kFrameTolerance = 1e-6;
constexpr double kDoubleTapGap = 0.1;

vq::Vec2 centre(vq::World& world) {
  const vq::Screen& screen = world.input().screen;
  return {screen.width / 2.0f, screen.height / 2.0f};
}
}  // namespace

void GestureQueue::pointer(Kind kind, vq::Vec2 at) {
  steps_.push_back({kind, at, true, 0});
}

void GestureQueue::swipe(vq::World& world, SwipeWay way) {
  const vq::Vec2 from = centre(world);
  const float reach = world.input().screen.width / 5.0f;
  vq::Vec2 move{0.0f};
  switch (way) {
    case SwipeWay::left:
      move = {-reach, 0};
      break;
    case SwipeWay::right:
      move = {reach, 0};
      break;
    case SwipeWay::up:
      // Pointer y grows upwards, so a swipe up adds to it.
      move = {0, reach};
      break;
    case SwipeWay::down:
      move = {0, -reach};
      break;
  }
  steps_.push_back({Kind::Down, from, true, 0});
  steps_.push_back({Kind::Move, from + move, false, 0});
  steps_.push_back({Kind::Up, from + move, false, 0});
}

void GestureQueue::doubleTap(vq::World& world) {
  const vq::Vec2 at = centre(world);
  steps_.push_back({Kind::Down, at, true, 0});
  steps_.push_back({Kind::Up, at, false, 0});
  // Timed from the first press: if that frame ended at 2.00 s, this waits for one ending at 2.10 s
  // or later.
  steps_.push_back({Kind::Down, at, false, kDoubleTapGap});
  steps_.push_back({Kind::Up, at, false, 0});
}

void GestureQueue::feed(vq::World& world, double frameEnd) {
  const int64_t frame = world.time().frameCount() + 1;
  // A second call for the same coming frame does nothing, so a press and its lift cannot share a
  // frame.
  if (steps_.empty() || lastStepFrame_ >= frame) return;
  const Step s = steps_.front();
  if (!s.startsGesture && frameEnd + kFrameTolerance < gestureStart_ + s.afterStart) return;
  vq::Pointer& pointer = world.input().pointer;
  if (s.kind == Kind::Down) pointer.press(s.at);
  if (s.kind == Kind::Move) pointer.move(s.at);
  if (s.kind == Kind::Up) pointer.lift(s.at);
  if (s.startsGesture) gestureStart_ = frameEnd;
  lastStepFrame_ = frame;
  steps_.erase(steps_.begin());
}

}  // namespace velquor
