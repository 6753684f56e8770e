#pragma once
// Where a frame's time goes, for `--profile`: each frame is cut into stages (the world's
// loop and the window's own work around it), and its length, start to start, goes into a
// histogram. Everything is held in fixed arrays, so that profiling allocates nothing
// after construction. The world and the renderer reach it through World::profiler(),
// which is null unless profiling.
#include <array>
#include <cstdint>
#include <functional>

namespace vq {

enum class FrameStage : uint8_t {
  Input,         // the window's events
  Harness,       // the script, the built-in player, the menu presser and the trace
  Network,       // the HTTP client's pump
  Physics,       // the physics steps with their components and routines
  Components,    // onStart, onFrame and onLateFrame
  Routines,      // the routines waiting for a frame or a time
  Animation,     // the animators and the systems' animation pass
  Render,        // the 3D pass
  Ui,            // the widgets' layout and draw
  Audio,         // the calls into the audio output, taken out of the stage that made them
  SceneChanges,  // the end of a frame: destruction and the loading of a scene
  Swap,          // the buffers' swap, where a software renderer does most of its drawing
  Wait,          // pacing: sleeping for the next frame, or waiting for the display
  Count
};
constexpr size_t kFrameStages = static_cast<size_t>(FrameStage::Count);
const char* stageName(FrameStage stage);

// The figures of a profiled run. Times in milliseconds.
struct FrameReport {
  int64_t frames = 0;
  double p50 = 0, p99 = 0, max = 0;
  int64_t over16ms = 0;   // frames longer than 16.7 ms
  int64_t over700ms = 0;  // and longer than 700 ms
  std::array<double, kFrameStages> stageMsPerFrame{};
  // Heap allocations in the steady frames, those that begin after the start.
  bool countsAllocations = false;
  int64_t steadyFrames = 0;
  uint64_t steadyAllocations = 0;
  int64_t allocatingFrames = 0;       // steady frames with any allocation
  int64_t firstAllocatingFrame = -1;  // the first of them, counted from 1
  uint64_t mostInOneFrame = 0;
};

class FrameProfiler {
 public:
  using Clock = std::function<int64_t()>;             // nanoseconds, never going back
  using AllocationCount = std::function<uint64_t()>;  // heap allocations so far; empty: not counted
  static constexpr double kSlowFrameMs = 16.7;
  static constexpr double kStallMs = 700.0;
  // The histogram's bins: 10 µs up to 100 ms, 1 ms up to 10 s; longer frames share the last.
  static constexpr int64_t kFineBinNs = 10'000, kFineBins = 10'000;
  static constexpr int64_t kCoarseBinNs = 1'000'000, kCoarseBins = 9'901;

  // Frames that begin steadyAfterSeconds or more into the run are steady.
  explicit FrameProfiler(Clock clock, AllocationCount allocations = {}, double steadyAfterSeconds = 20.0);
  // The steady clock, in nanoseconds.
  static int64_t steadyNanoseconds();

  // A frame begins, and the one before ends, now; the time is the Harness stage's.
  // runSeconds is the run's time (the world's unscaled time, which a headless run makes
  // much faster than the clock) and says whether the frame is steady.
  void beginFrame(double runSeconds);
  // Time from now on is the stage's; returns the stage it was before.
  FrameStage enter(FrameStage stage);
  // The last frame ends now.
  void finish();

  FrameReport report() const;

 private:
  void closeStage(int64_t now);
  void endFrame(int64_t now);
  static size_t binOf(int64_t ns);
  static double binStartMs(size_t bin);

  Clock clock_;
  AllocationCount allocations_;
  double steadyAfterSeconds_;
  int64_t frameStart_ = 0, stageStart_ = 0;
  FrameStage stage_ = FrameStage::Harness;
  bool inFrame_ = false;
  uint64_t allocationsAtStart_ = 0;
  bool steady_ = false;
  int64_t frames_ = 0, maxNs_ = 0, over16ms_ = 0, over700ms_ = 0;
  std::array<int64_t, kFrameStages> stageNs_{};
  int64_t steadyFrames_ = 0, allocatingFrames_ = 0, firstAllocatingFrame_ = -1;
  uint64_t steadyAllocations_ = 0, mostInOneFrame_ = 0;
  std::array<uint32_t, kFineBins + kCoarseBins> bins_{};
};

}  // namespace vq
