#pragma once
// The device's calendar clock as a frame sees it: read once a frame, at the frame's first
// look, so that everything in a frame sees the same second and a recording has one
// reading a frame to give back.
#include <optional>

#include "core/Clock.h"
#include "platform/WallClock.h"

namespace velquor {

class FrameClock : public vq::Clock {
 public:
  vq::UtcSeconds now() const override {
    if (!reading_) reading_ = device_.now();
    return *reading_;
  }
  // The coming frame reads the device again, at its first look.
  void nextFrame() { reading_.reset(); }
  // What this frame read, if it looked.
  std::optional<vq::UtcSeconds> reading() const { return reading_; }

 private:
  vq::WallClock device_;
  mutable std::optional<vq::UtcSeconds> reading_;
};

}  // namespace velquor
