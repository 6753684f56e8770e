#pragma once

namespace vq {

// A platform system that takes part in the frame loop (physics, animation, rendering).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // One fixed physics step of dt game seconds; contacts are delivered from here.
  virtual void physicsStep(float /*dt*/) {}
  // After the frame's routines and before the after-frame updates.
  virtual void animationPass() {}
  virtual void render() {}
};

}  // namespace vq
