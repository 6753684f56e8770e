#pragma once
// The platform's clock of the calendar: what time it is, in whole UTC seconds. The daily
// rewards read it; the game's frame clocks are vq::Time.
#include <chrono>
#include <optional>
#include <string_view>

namespace vq {

using UtcSeconds = std::chrono::sys_seconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcSeconds now() const = 0;
};

// A clock that stands still until it is set or moved: for tests and the harness, where a
// run must not depend on when it runs.
class SettableClock : public Clock {
 public:
  explicit SettableClock(UtcSeconds start) : now_(start) {}
  UtcSeconds now() const override { return now_; }
  void set(UtcSeconds at) { now_ = at; }
  // Backwards too, with a negative step.
  void move(std::chrono::seconds step) { now_ += step; }

 private:
  UtcSeconds now_;
};

// A time written as "2026-12-23T09:00:00Z"; nothing for any other text.
std::optional<UtcSeconds> parseUtc(std::string_view text);

}  // namespace vq
