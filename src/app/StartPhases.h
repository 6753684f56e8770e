#pragma once
// How long each phase of a start takes, from main to the first frame on screen, written
// to the log as one line when the first frame is shown. Steady-clock stamps only: cheap
// enough for every start.
#include <array>
#include <chrono>
#include <string>

namespace velquor {

class StartPhases {
 public:
  using Clock = std::chrono::steady_clock;

  explicit StartPhases(Clock::time_point mainEntered) : last_(mainEntered), begin_(mainEntered) {}
  // Ends the phase that ran since the last mark (or main); `phase` is a literal.
  void mark(const char* phase);
  // "Start 143.2 ms from main to the first frame: store 3.1, world 0.4, ... (ms)".
  std::string line() const;

 private:
  struct Phase {
    const char* name;
    double ms;
  };
  std::array<Phase, 12> phases_{};
  size_t count_ = 0;
  Clock::time_point last_, begin_;
};

}  // namespace velquor
