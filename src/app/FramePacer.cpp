#include "app/FramePacer.h"

#include <algorithm>

namespace velquor {

FramePacer::FramePacer(int fps, bool swapWaitsForDisplay)
    : frameTime_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))),
      swapWaits_(swapWaitsForDisplay),
      next_(Clock::now()) {}

FramePacer::Wait FramePacer::afterFrame(const Frame& f) {
  // A picture that stays the same is still even in a run (the pause): nothing moves there.
  const bool calm = !f.input && !f.playing && (!f.pictureChanged || f.onlySceneChanged);
  calmFrames_ = calm ? calmFrames_ + 1 : 0;
  stillFrames_ = !f.input && !f.pictureChanged ? stillFrames_ + 1 : 0;
  if (stillFrames_ >= kStillFramesBeforeIdle) {
    next_ = f.now;
    return {f.began + kIdleFrameTime, true};
  }
  const bool halfRate = calmFrames_ >= kCalmFramesBeforeHalfRate;
  // A swap that took a good part of the frame waited for the display, and the next frame
  // is due now; one that came back far sooner did not, and the loop sleeps.
  if (swapWaits_ && !halfRate && f.swap >= frameTime_ / 4) {
    next_ = f.now;
    return {f.now, false};
  }
  // A late frame is made up for by a shorter one, never by a burst.
  const Clock::duration frameTime = halfRate ? 2 * frameTime_ : frameTime_;
  next_ = std::max(next_ + frameTime, f.now - frameTime);
  return {next_, false};
}

}  // namespace velquor
