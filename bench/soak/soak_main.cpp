// The soak: hours of autoplayed game time, headless, as one player would play them. When
// the character dies the scene "mainlv" is loaded again and a fresh run starts, as going
// home and pressing play does. Says how many scene objects there are when the first run
// is under way, at the peak and at the end, how many runs ended in a death, and how many
// heap allocations the steady frames of the runs made.
//
//   velquor_soak [--minutes M] [--seed N]      (2 hours and seed 7 unless told otherwise)
//
// Not a test: it takes minutes. The soak of the real game under the sanitizers, through
// its menus, is scripts/soak; this is its in-process benchmark, for the allocations.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "run/run.h"
#include "support/AllocationCounter.h"
#include "support/AutoplayedRun.h"
#include "track/track.h"

namespace {

constexpr int kFramesPerSecond = 60;
// The start of each run: the first patterns laid, the first slots recycled, the first
// lane changes, jumps and rolls. The frames after it are steady.
constexpr int kStartFrames = 1200;
// Game seconds of the fall after a death, before the player starts again.
constexpr double kDeathPause = 1.0;
// Game seconds between two lines of progress.
constexpr double kReportEvery = 10 * 60;

struct Options {
  double minutes = 120;
  uint64_t seed = 7;
};

Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    if (name == "--minutes") o.minutes = std::atof(argv[i + 1]);
    if (name == "--seed") o.seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  return o;
}

size_t sceneObjects(const vq::World& world) {
  size_t count = 0;
  world.forEachObject([&count](const vq::SceneObject&) { ++count; });
  return count;
}

float characterZ(const vq::World& world) {
  const Playermuving* player = world.instance<Playermuving>();
  return player ? player->object().position().z : 0.0f;
}

struct Figures {
  size_t startObjects = 0, peakObjects = 0, endObjects = 0;
  double peakAtMinute = 0;
  int deaths = 0;
  uint64_t steadyFrames = 0, allocatingFrames = 0, allocations = 0;
};

class Soak {
 public:
  explicit Soak(const Options& o) : run_(o.seed), seconds_(o.minutes * 60) {}

  Figures go() {
    figures_.startObjects = figures_.peakObjects = sceneObjects(run_.world);
    while (played_ < seconds_) {
      const bool isplay = run_.world.context<RunState>().isplay;
      if (isplay) playing_ = true;
      if (isplay || !playing_)
        runFrame();
      else
        startAgain();
      if (frames_ % kFramesPerSecond == 0) sample();
    }
    figures_.endObjects = sceneObjects(run_.world);
    return figures_;
  }

 private:
  void frame() {
    run_.frames(1);
    played_ += run_.world.time().dt();
    ++frames_;
  }

  void runFrame() {
    const bool steady = framesIntoRun_++ >= kStartFrames && playing_;
    const uint64_t before = testsupport::allocations();
    frame();
    if (!steady || !run_.world.context<RunState>().isplay) return;
    const uint64_t made = testsupport::allocations() - before;
    ++figures_.steadyFrames;
    figures_.allocations += made;
    if (made > 0) ++figures_.allocatingFrames;
  }

  // After a death: the fall, the scene loaded again, and a run once its start is laid,
  // with a fresh player at the controls.
  void startAgain() {
    ++figures_.deaths;
    std::printf("death %d at minute %.1f, z %.0f, %zu scene objects\n", figures_.deaths, played_ / 60,
                characterZ(run_.world), sceneObjects(run_.world));
    const double diedAt = played_;
    while (played_ - diedAt < kDeathPause) frame();
    run_.world.loadScene("mainlv");
    frame();
    while (!startLaid()) frame();
    run_.player = velquor::Autoplayer();
    startRunWithoutMenu(run_.world);
    framesIntoRun_ = 0;
    playing_ = false;
  }

  bool startLaid() const {
    const Makesupway* track = run_.world.instance<Makesupway>();
    return track && track->startLaid();
  }

  void sample() {
    const size_t objects = sceneObjects(run_.world);
    if (objects > figures_.peakObjects) {
      figures_.peakObjects = objects;
      figures_.peakAtMinute = played_ / 60;
    }
    if (played_ >= nextReport_) {
      nextReport_ += kReportEvery;
      std::printf("minute %.0f: %zu scene objects, z %.0f\n", played_ / 60, objects, characterZ(run_.world));
    }
  }

  testsupport::AutoplayedRun run_;
  double seconds_;
  double played_ = 0;
  double nextReport_ = kReportEvery;
  uint64_t frames_ = 0;
  int framesIntoRun_ = 0;
  bool playing_ = false;  // the run under way has started: the start sequence is over
  Figures figures_;
};

}  // namespace

int main(int argc, char** argv) {
  // A line at a time, so that a soak written to a file shows how far it has come.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const Options options = readOptions(argc, argv);
  std::printf("soak: %.0f minutes of autoplayed game time, seed %llu\n", options.minutes,
              static_cast<unsigned long long>(options.seed));
  const Figures f = Soak(options).go();
  std::printf("scene objects: %zu at the start, %zu at the peak (minute %.1f), %zu at the end\n", f.startObjects,
              f.peakObjects, f.peakAtMinute, f.endObjects);
  std::printf("deaths: %d\n", f.deaths);
  if (testsupport::countsAllocations())
    std::printf("steady frames: %llu, %llu of them allocated, %llu allocations in all\n",
                static_cast<unsigned long long>(f.steadyFrames), static_cast<unsigned long long>(f.allocatingFrames),
                static_cast<unsigned long long>(f.allocations));
  else
    std::printf("steady frames: %llu (allocations not counted under AddressSanitizer)\n",
                static_cast<unsigned long long>(f.steadyFrames));
  return 0;
}
