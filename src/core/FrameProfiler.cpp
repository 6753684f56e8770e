/*
 * Cuts the time from one beginFrame to the next into stages and adds each frame to a histogram,
 * from which report works out the percentiles. One clock reading both closes a stage and opens the
 * next, so the stage times add up to the frame's length. The last frame is counted only once
 * finish or another beginFrame ends it.
 */
#include "core/FrameProfiler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace vq {

namespace {
constexpr int64_t kNsPerMs = 1'000'000;

constexpr const char* kStageNames[kFrameStages] = {
    "input",  "harness", "network", "physics",       "components", "routines", "animation",
    "render", "ui",      "audio",   "scene changes", "swap",       "wait",
};
}  // namespace

const char* stageName(FrameStage stage) {
  return kStageNames[static_cast<size_t>(stage)];
}

FrameProfiler::FrameProfiler(Clock clock, AllocationCount allocations, double steadyAfterSeconds)
    : clock_(std::move(clock)), allocations_(std::move(allocations)), steadyAfterSeconds_(steadyAfterSeconds) {}

int64_t FrameProfiler::steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FrameProfiler::beginFrame(double runSeconds) {
  const int64_t now = clock_();
  // Ends the previous frame at the same reading, which leaves no gap, and before steady_ and the
  // allocation baseline are overwritten, since endFrame still needs the old ones.
  if (inFrame_) endFrame(now);
  inFrame_ = true;
  frameStart_ = stageStart_ = now;
  stage_ = FrameStage::Harness;
  steady_ = runSeconds >= steadyAfterSeconds_;
  if (allocations_) allocationsAtStart_ = allocations_();
}

// The returned stage lets a caller nest: enter Audio, do the work, then enter the returned stage
// again.
FrameStage FrameProfiler::enter(FrameStage stage) {
  closeStage(clock_());
  return std::exchange(stage_, stage);
}

void FrameProfiler::finish() {
  if (!inFrame_) return;
  endFrame(clock_());
  inFrame_ = false;
}

void FrameProfiler::closeStage(int64_t now) {
  stageNs_[static_cast<size_t>(stage_)] += now - stageStart_;
  stageStart_ = now;
}

void FrameProfiler::endFrame(int64_t now) {
  closeStage(now);
  const int64_t ns = now - frameStart_;
  frames_++;
  bins_[binOf(ns)]++;
  maxNs_ = std::max(maxNs_, ns);
  if (ns > static_cast<int64_t>(kSlowFrameMs * kNsPerMs)) over16ms_++;
  if (ns > static_cast<int64_t>(kStallMs * kNsPerMs)) over700ms_++;
  if (!steady_ || !allocations_) return;
  const uint64_t made = allocations_() - allocationsAtStart_;
  steadyFrames_++;
  steadyAllocations_ += made;
  if (made == 0) return;
  allocatingFrames_++;
  // frames_ was raised above, so the very first frame is 1, and the number counts the frames
  // before the steady ones too.
  if (firstAllocatingFrame_ < 0) firstAllocatingFrame_ = frames_;
  mostInOneFrame_ = std::max(mostInOneFrame_, made);
}

// A 16.7 ms frame falls in fine bin 1670; one of 150 ms gives coarse 50 and so bin 10050. From 10
// s on, min holds the index at the last bin.
size_t FrameProfiler::binOf(int64_t ns) {
  if (ns < kFineBinNs * kFineBins) return static_cast<size_t>(std::max<int64_t>(ns, 0) / kFineBinNs);
  const int64_t coarse = (ns - kFineBinNs * kFineBins) / kCoarseBinNs;
  return static_cast<size_t>(kFineBins + std::min(coarse, kCoarseBins - 1));
}

double FrameProfiler::binStartMs(size_t bin) {
  const auto b = static_cast<int64_t>(bin);
  const int64_t ns = b < kFineBins ? b * kFineBinNs : kFineBinNs * kFineBins + (b - kFineBins) * kCoarseBinNs;
  return static_cast<double>(ns) / kNsPerMs;
}

FrameReport FrameProfiler::report() const {
  FrameReport r;
  r.frames = frames_;
  r.max = static_cast<double>(maxNs_) / kNsPerMs;
  r.over16ms = over16ms_;
  r.over700ms = over700ms_;
  // Nearest rank: the shortest time that p of the frames do not exceed, to a bin's
  // start, and never past the longest frame; in the last bin, the longest.
  const auto percentile = [&](double p) {
    // With 5 frames and p 0.50 the rank is 3, the third shortest frame.
    const auto rank = static_cast<int64_t>(std::ceil(p * static_cast<double>(frames_)));
    int64_t seen = 0;
    // The last bin has no upper limit, so it is left out and r.max answers for it.
    for (size_t bin = 0; bin + 1 < bins_.size(); ++bin) {
      seen += bins_[bin];
      if (seen >= rank) return std::min(binStartMs(bin), r.max);
    }
    return r.max;
  };
  if (frames_ > 0) {
    r.p50 = percentile(0.50);
    r.p99 = percentile(0.99);
    for (size_t s = 0; s < kFrameStages; ++s)
      r.stageMsPerFrame[s] = static_cast<double>(stageNs_[s]) / kNsPerMs / static_cast<double>(frames_);
  }
  r.countsAllocations = static_cast<bool>(allocations_);
  r.steadyFrames = steadyFrames_;
  r.steadyAllocations = steadyAllocations_;
  r.allocatingFrames = allocatingFrames_;
  r.firstAllocatingFrame = firstAllocatingFrame_;
  r.mostInOneFrame = mostInOneFrame_;
  return r;
}

}  // namespace vq
