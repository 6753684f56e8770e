/*
 * Measures where frame time goes and prints it at exit. A Profile creates the frame profiler,
 * hands it to the world and can wrap the audio output so that its calls count as a stage of their
 * own. At the end report closes the last frame, and profileLines turns the figures into text for
 * the output and the log. Heap figures depend on a counter installed before the Profile is
 * constructed.
 */
#include "app/Profile.h"

#include <cinttypes>

#include "core/Log.h"

namespace velquor {

namespace {
// A static inside a function is ready at its first call, so a counter may be installed while other
// files' globals are still being initialised.
HeapCounter& heapCounter() {
  static HeapCounter counter;
  return counter;
}

// Cuts its result to 159 characters, so longer lines have to be joined from several pieces, as the
// stage line is.
std::string formatted(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}
}  // namespace

void installHeapCounter(HeapCounter counter) {
  heapCounter() = counter;
}

// Gives three lines in every case: the frame times, the stages and the heap allocations, the last
// in one of three wordings.
std::vector<std::string> profileLines(const vq::FrameReport& r, double steadyAfterSeconds) {
  std::vector<std::string> lines;
  lines.push_back(formatted("Profile: %" PRId64 " frames, frame time p50 %.2f ms, p99 %.2f ms, max %.2f ms; %" PRId64
                            " over 16.7 ms, %" PRId64 " over 700 ms",
                            r.frames, r.p50, r.p99, r.max, r.over16ms, r.over700ms));
  std::string stages = "Profile: ms per frame:";
  for (size_t s = 0; s < vq::kFrameStages; ++s)
    stages +=
        formatted("%s %s %.3f", s == 0 ? "" : ",", vq::stageName(static_cast<vq::FrameStage>(s)), r.stageMsPerFrame[s]);
  lines.push_back(stages);
  if (!r.countsAllocations) {
    lines.push_back("Profile: heap allocations per steady frame: not counted (only the velquor binary counts them)");
  } else if (r.steadyFrames == 0) {
    // Handled apart because the average below divides by the number of steady frames.
    lines.push_back(formatted("Profile: heap allocations per steady frame: no steady frames (those from %.0f s on)",
                              steadyAfterSeconds));
  } else {
    // The parenthesis opened here is closed after the optional part below. For example, 5
    // allocations in 1000 steady frames print as 0.005.
    std::string line = formatted("Profile: heap allocations per steady frame %.3f (%" PRIu64 " in the %" PRId64
                                 " frames from %.0f s on; %" PRId64 " frames allocated",
                                 static_cast<double>(r.steadyAllocations) / static_cast<double>(r.steadyFrames),
                                 r.steadyAllocations, r.steadyFrames, steadyAfterSeconds, r.allocatingFrames);
    if (r.allocatingFrames > 0)
      line += formatted(", the first frame %" PRId64 ", at most %" PRIu64 " in one", r.firstAllocatingFrame,
                        r.mostInOneFrame);
    lines.push_back(line + ")");
  }
  return lines;
}

// Each call into the output is the audio stage's, and goes back to the stage it came from.
class Profile::TimedAudio final : public vq::AudioOutput {
 public:
  // Keeps references only, so the output and the profiler must both outlive this object.
  TimedAudio(vq::AudioOutput& output, vq::FrameProfiler& profiler) : output_(output), profiler_(profiler) {}

  void prepare(const vq::AudioSource& source) override {
    timed([&] { output_.prepare(source); });
  }
  void play(vq::AudioSource& source) override {
    timed([&] { output_.play(source); });
  }
  void pause(vq::AudioSource& source) override {
    timed([&] { output_.pause(source); });
  }
  void stop(vq::AudioSource& source) override {
    timed([&] { output_.stop(source); });
  }
  void pitchChanged(vq::AudioSource& source) override {
    timed([&] { output_.pitchChanged(source); });
  }
  bool isPlaying(const vq::AudioSource& source) const override {
    bool playing = false;
    timed([&] { playing = output_.isPlaying(source); });
    return playing;
  }
  void forget(vq::AudioSource& source) override {
    timed([&] { output_.forget(source); });
  }

 private:
  // Const so that isPlaying can use it too. It returns nothing, which is why isPlaying carries its
  // answer out through a captured variable.
  template <class F>
  void timed(F&& call) const {
    const vq::FrameStage was = profiler_.enter(vq::FrameStage::Audio);
    call();
    profiler_.enter(was);
  }

  vq::AudioOutput& output_;
  vq::FrameProfiler& profiler_;
};

Profile::Profile(vq::World& world) {
  const HeapCounter counter = heapCounter();
  vq::FrameProfiler::AllocationCount allocations;
  // Without both functions, allocations stays empty and no counting is started.
  if (counter.start && counter.count) {
    counter.start();
    allocations = counter.count;
  }
  profiler_ = std::make_unique<vq::FrameProfiler>(vq::FrameProfiler::steadyNanoseconds, std::move(allocations),
                                                  kSteadyAfterSeconds);
  world.setProfiler(profiler_.get());
}

// Defined here, where TimedAudio is complete, because the unique_ptr member needs the full type to
// delete it.
Profile::~Profile() = default;

// A null output stays null. Calling this again destroys the earlier wrapper, so a pointer returned
// before must no longer be used.
vq::AudioOutput* Profile::timed(vq::AudioOutput* output) {
  if (!output) return nullptr;
  audio_ = std::make_unique<TimedAudio>(*output, *profiler_);
  return audio_.get();
}

void Profile::report(std::FILE* out) {
  profiler_->finish();
  // The machine's figures, not the world's: a replay of the run could not write them again.
  const vq::logsink::OutsideTrace machine;
  for (const std::string& line : profileLines(profiler_->report(), kSteadyAfterSeconds)) {
    std::fprintf(out, "%s\n", line.c_str());
    vq::log(line);
  }
  std::fflush(out);
}

}  // namespace velquor
