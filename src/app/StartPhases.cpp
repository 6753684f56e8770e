/*
 * Splits the start into named stretches, each ending where the next begins, and prints them with
 * their total.
 */
#include "app/StartPhases.h"

#include <cstdio>

namespace velquor {

void StartPhases::mark(const char* phase) {
  const Clock::time_point now = Clock::now();
  // With the array full, a phase is no longer listed, but last_ still moves on, so the total in
  // line() includes its time.
  if (count_ < phases_.size())
    phases_[count_++] = {phase, std::chrono::duration<double, std::milli>(now - last_).count()};
  last_ = now;
}

std::string StartPhases::line() const {
  char part[64];
  std::snprintf(part, sizeof part, "Start %.1f ms from main to the first frame:",
                std::chrono::duration<double, std::milli>(last_ - begin_).count());
  std::string out = part;
  for (size_t i = 0; i < count_; ++i) {
    std::snprintf(part, sizeof part, "%s %s %.1f", i == 0 ? "" : ",", phases_[i].name, phases_[i].ms);
    out += part;
  }
  return out + " (ms)";
}

}  // namespace velquor
