#pragma once
#include <cstdint>

namespace vq {

// The game's clocks. Game time is scaled by the time scale; unscaled time is real time.
// All values in seconds.
class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // Frame time in game seconds; inside a physics step it is the step.
  float dt() const { return inPhysicsStep_ ? kPhysicsStep : dt_; }
  float unscaledDt() const { return unscaledDt_; }
  double gameTime() const { return gameTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }
  int64_t physicsStepCount() const { return physicsSteps_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class World;
  float dt_ = 0;
  float unscaledDt_ = 0;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  int64_t physicsSteps_ = 0;
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
  double physicsDebt_ = 0;
};

}  // namespace vq
