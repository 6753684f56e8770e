#include "harness/Gestures.h"

#include <algorithm>

#include "core/World.h"

namespace velquor {

namespace {
constexpr double kFrameTolerance = 1e-6;

vq::Vec2 centre(vq::World& world) {
  const vq::Screen& screen = world.input().screen;
  return {screen.width / 2.0f, screen.height / 2.0f};
}

int64_t comingFrame(const vq::World& world) {
  return world.time().frameCount() + 1;
}
}  // namespace

void GestureQueue::pointer(vq::World& world, Kind kind, vq::Vec2 at) {
  steps_.push_back({kind, at, comingFrame(world), 0});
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
      move = {0, reach};
      break;
    case SwipeWay::down:
      move = {0, -reach};
      break;
  }
  const int64_t frame = comingFrame(world);
  steps_.push_back({Kind::Down, from, frame, 0});
  steps_.push_back({Kind::Move, from + move, frame + 1, 0});
  steps_.push_back({Kind::Up, from + move, frame + 2, 0});
}

void GestureQueue::doubleTap(vq::World& world, double frameEnd) {
  const vq::Vec2 at = centre(world);
  const int64_t frame = comingFrame(world);
  steps_.push_back({Kind::Down, at, frame, 0});
  steps_.push_back({Kind::Up, at, frame + 1, 0});
  steps_.push_back({Kind::Down, at, frame + 2, frameEnd + 0.1 - kFrameTolerance});
  steps_.push_back({Kind::Up, at, frame + 3, 0});
}

void GestureQueue::feed(vq::World& world, double frameEnd) {
  const int64_t frame = comingFrame(world);
  vq::Pointer& pointer = world.input().pointer;
  size_t done = 0;
  for (; done < steps_.size(); ++done) {
    Step& s = steps_[done];
    if (s.notBeforeFrame > frame || s.notBeforeTime > frameEnd) break;
    if (s.kind == Kind::Down) pointer.press(s.at);
    if (s.kind == Kind::Move) pointer.move(s.at);
    if (s.kind == Kind::Up) pointer.lift(s.at);
    if (s.kind == Kind::Down && done + 1 < steps_.size())
      steps_[done + 1].notBeforeFrame = std::max(steps_[done + 1].notBeforeFrame, frame + 1);
  }
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(done));
}

}  // namespace velquor
