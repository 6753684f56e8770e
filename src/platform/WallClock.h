#pragma once
// The device's clock. The player may set it to anything, backwards too: what reads it
// must not trust it to only move forward.
#include "core/Clock.h"

namespace vq {

class WallClock : public Clock {
 public:
  UtcSeconds now() const override { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }
};

}  // namespace vq
