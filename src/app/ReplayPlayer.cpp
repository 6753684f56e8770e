/*
 * Feeds recorded steps and inputs into a world, with the world's own frame count as the position
 * in the recording. more has to be true before nextStep is called, and beforeFrame has to run
 * before the world counts the coming frame. next_ moves forward and is not reset, so a player
 * serves one pass.
 */
#include "app/ReplayPlayer.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/World.h"
#include "harness/WorldActions.h"

namespace velquor {

ReplayPlayer::ReplayPlayer(const Replay& replay, vq::SettableClock& clock) : replay_(replay), clock_(clock) {}

bool ReplayPlayer::more(const vq::World& world) const {
  return world.time().frameCount() < replay_.frameCount;
}

float ReplayPlayer::nextStep(const vq::World& world) const {
  // There is no bounds check here. A count of 0 gives dts[0], the step of frame 1.
  return replay_.dts[static_cast<size_t>(world.time().frameCount())];
}

void ReplayPlayer::beforeFrame(vq::World& world) {
  // Recorded frames are numbered from 1, and the count doesn't include the coming one yet.
  const int64_t frame = world.time().frameCount() + 1;
  while (next_ < replay_.frames.size() && replay_.frames[next_].frame < frame) ++next_;
  if (next_ == replay_.frames.size() || replay_.frames[next_].frame != frame) return;
  const RecordedFrame& f = replay_.frames[next_++];
  vq::Input& input = world.input();
  if (f.pointer) {
    vq::Pointer& p = input.pointer;
    p.position = f.pointer->at;
    p.wentDown = f.pointer->wentDown;
    p.released = f.pointer->released;
    p.held = f.pointer->held;
    p.onWidget = f.pointer->onWidget;
  }
  // A record without keys clears both, whereas the pointer and the screen keep their values unless
  // recorded.
  input.keys.back = f.back;
  input.keys.confirm = f.confirm;
  if (f.screen) input.screen = *f.screen;
  if (f.clock) clock_.set(*f.clock);
  using K = RecordedAction::Kind;
  for (const RecordedAction& a : f.actions) {
    switch (a.kind) {
      case K::Press:
        pressButton(world, a.name);
        break;
      case K::Call:
        callOperation(world, a.name, a.operation);
        break;
      case K::App:
        notifyAppPause(world, a.flag);
        break;
      case K::Ad:
        finishAd(world, a.flag);
        break;
      case K::Note:
        vq::logsink::write(a.name);
        break;
    }
  }
}

}  // namespace velquor
