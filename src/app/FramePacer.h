#pragma once
// When the window's next frame begins. The display's vertical sync paces the frames where
// the swap waits for it; elsewhere (no swap interval, or one the display ignores, as
// Xvfb's) the loop sleeps to the frame rate.
//
// A menu that nobody touches need not be drawn at full rate. After a second without input,
// outside a run, with the widgets and the camera still (only things of the 3D scene move:
// the character breathing, a model turning), frames come at half the rate. A picture that
// has not changed at all for half a second is looked at ten times a second, and any event
// wakes the loop at once, in a run too (the pause). Game time is real time either way;
// input, a change of the widgets or the view, or a run under way bring the full rate back
// at the next frame.
#include <chrono>
#include <cstdint>

namespace velquor {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int64_t kCalmFramesBeforeHalfRate = 60;
  static constexpr int64_t kStillFramesBeforeIdle = 30;
  static constexpr std::chrono::milliseconds kIdleFrameTime{100};

  // What the loop knows of a frame once it is swapped (or left out).
  struct Frame {
    Clock::time_point began;
    Clock::duration swap{};  // how long the swap took; zero for a frame left out
    Clock::time_point now;   // after the swap
    bool input = false;      // an event of the player's came in
    bool playing = false;    // a run is under way
    bool pictureChanged = true;
    bool onlySceneChanged = false;  // the widgets and the view are as they were
  };
  struct Wait {
    Clock::time_point until;
    bool idle = false;  // wait for an event, at most until then
  };

  FramePacer(int fps, bool swapWaitsForDisplay);
  Wait afterFrame(const Frame& frame);

 private:
  Clock::duration frameTime_;
  bool swapWaits_;
  Clock::time_point next_;
  int64_t calmFrames_ = 0, stillFrames_ = 0;
};

}  // namespace velquor
