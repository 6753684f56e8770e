#pragma once
// `--profile`: the frame profiler put into the world (and around the audio output), and
// its report at exit, on standard output and in the log.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/FrameProfiler.h"
#include "core/World.h"

namespace velquor {

// The velquor binary's heap counter (ProfileHeap.cpp, which replaces the global operator
// new): start counts the calling thread's allocations from then on, count says how many
// there have been. The tests and benchmarks have none.
struct HeapCounter {
  void (*start)() = nullptr;
  uint64_t (*count)() = nullptr;
};
void installHeapCounter(HeapCounter counter);

// The report's lines, without a newline.
std::vector<std::string> profileLines(const vq::FrameReport& report, double steadyAfterSeconds);

class Profile {
 public:
  // Frames from this long after the first are the steady ones: the loading screen, the
  // camera's fly-in and the first patterns of a run are built by then.
  static constexpr double kSteadyAfterSeconds = 20.0;

  // Profiles the world's frames from now on; allocations are counted on this thread. Keep
  // it until the world is gone: components still reach the audio output as it goes.
  explicit Profile(vq::World& world);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  vq::FrameProfiler& frames() { return *profiler_; }
  // The audio output, with its calls timed as their own stage.
  vq::AudioOutput* timed(vq::AudioOutput* output);
  // Ends the last frame and writes the report.
  void report(std::FILE* out);

 private:
  class TimedAudio;
  std::unique_ptr<vq::FrameProfiler> profiler_;
  std::unique_ptr<TimedAudio> audio_;
};

}  // namespace velquor
