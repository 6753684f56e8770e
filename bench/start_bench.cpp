// A windowed start, from process start to the first frame on screen, phase by phase:
// velquor itself started as a player starts it (on SDL's offscreen driver, and on the X
// display of $DISPLAY, e.g. under xvfb-run), and the phases after main again in this
// process, where the allocations each phase makes are counted. The font atlas comes from
// a warm cache, as on every start but a machine's first, which is measured on its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/Game.h"
#include "core/Log.h"
#include "platform/gl/Font.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowInput.h"
#include "support/AllocationCounter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A data directory of the benchmark's own, removed at the end.
struct TempDataDir {
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDataDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The game binary, built beside the benchmarks.
std::string velquorBinary() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velquor").string();
}

// One start of velquor for one frame: the time from the spawn to the log's line on the
// first frame, and the phases that line names ("before main" is what is left of the
// total). None when it does not start.
std::optional<std::map<std::string, double>> startOnce(const std::string& dataDir, const char* videoDriver) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 16) != "SDL_VIDEODRIVER=") env.emplace_back(*e);
  if (videoDriver) env.push_back(std::string("SDL_VIDEODRIVER=") + videoDriver);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string binary = velquorBinary();
  std::string args[] = {binary, "--data-dir", dataDir, "--frames", "1"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), nullptr};

  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const Clock::time_point spawned = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed) {
    close(out[0]);
    return std::nullopt;
  }

  std::string text, startLine;
  double total = 0.0;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
    const size_t at = text.find("Start ");
    if (startLine.empty() && at != std::string::npos && text.find('\n', at) != std::string::npos) {
      total = msSince(spawned);
      startLine = text.substr(at, text.find('\n', at) - at);
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (startLine.empty()) return std::nullopt;

  // "Start 62.9 ms from main to the first frame: data dir 0.3, store 0.6, ... (ms)"
  std::map<std::string, double> phases;
  const double fromMain = std::strtod(startLine.c_str() + 6, nullptr);
  phases["total"] = total;
  phases["before main"] = total - fromMain;
  std::string_view rest = std::string_view(startLine).substr(startLine.find(':') + 1);
  while (!rest.empty() && rest.front() != '(') {
    const size_t end = std::min(rest.find(','), rest.find(" ("));
    const std::string_view part = rest.substr(0, end);
    const size_t space = part.find_last_of(' ');
    phases[std::string(part.substr(part.find_first_not_of(' '), space - part.find_first_not_of(' ')))] =
        std::strtod(std::string(part.substr(space + 1)).c_str(), nullptr);
    rest = rest.substr(std::min(end + 1, rest.size()));
  }
  return phases;
}

// A machine's first start (`first`: a new data directory each time, so no font atlas in
// the cache and no preference store yet), or any later one.
void windowedStart(benchmark::State& state, const char* videoDriver, bool first = false) {
  auto dir = std::make_unique<TempDataDir>();
  // The first start bakes the font atlas into the cache and makes the preference store.
  if (!startOnce(dir->path.string(), videoDriver)) {
    state.SkipWithError("velquor does not start here (no display?)");
    return;
  }
  std::map<std::string, std::vector<double>> runs;
  for (auto _ : state) {
    if (first) {
      dir.reset();
      dir = std::make_unique<TempDataDir>();
    }
    const auto phases = startOnce(dir->path.string(), videoDriver);
    if (!phases) {
      state.SkipWithError("velquor stopped before its first frame");
      return;
    }
    for (const auto& [name, ms] : *phases) runs[name].push_back(ms);
    state.SetIterationTime(phases->at("total") / 1000.0);
  }
  for (const auto& [name, ms] : runs) state.counters[name + " ms (median)"] = median(ms);
}

void BM_WindowedStartOffscreen(benchmark::State& state) {
  windowedStart(state, "offscreen");
}
BENCHMARK(BM_WindowedStartOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_WindowedFirstStartOffscreen(benchmark::State& state) {
  windowedStart(state, "offscreen", true);
}
BENCHMARK(BM_WindowedFirstStartOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

void BM_WindowedStartX11(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run the benchmarks under xvfb-run -a");
    return;
  }
  windowedStart(state, "x11");
}
BENCHMARK(BM_WindowedStartX11)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The phases after main in this process, with the allocations of each: the game (data
// directory, store, world, scene), the window with its GL context, the font atlas, the
// renderer's shaders and meshes, and the first frame up to its swap.
void BM_StartPhasesInProcess(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDataDir dir;
  velquor::Options options;
  options.dataDir = dir.path.string();
  options.seed = 7;
  vq::logsink::setEcho(false);
  vq::gl::loadGameFont(dir.path);
  struct Phase {
    const char* name;
    std::vector<double> ms, allocations;
  };
  Phase phases[] = {{"game"}, {"window"}, {"font"}, {"shaders"}, {"first frame"}};
  for (auto _ : state) {
    Clock::time_point began = Clock::now();
    uint64_t counted = testsupport::allocations();
    double total = 0.0;
    auto mark = [&](Phase& phase) {
      const double ms = msSince(began);
      phase.ms.push_back(ms);
      phase.allocations.push_back(static_cast<double>(testsupport::allocations() - counted));
      total += ms;
      began = Clock::now();
      counted = testsupport::allocations();
    };
    velquor::Game game(options);
    mark(phases[0]);
    std::optional<vq::sdl::Window> window;
    if (!benchsupport::openWindow(state, window)) return;
    mark(phases[1]);
    std::unique_ptr<vq::gl::FontAtlas> font = vq::gl::loadGameFont(dir.path);
    mark(phases[2]);
    vq::gl::Renderer renderer(game.world(), std::move(font));
    mark(phases[3]);
    vq::sdl::WindowInput input(*window);
    input.poll(game.world(), 1 / 60.0);
    game.world().frame(1 / 60.0f);
    window->swap();
    mark(phases[4]);
    state.SetIterationTime(total / 1000.0);
  }
  vq::logsink::setEcho(true);
  for (const Phase& p : phases) {
    state.counters[std::string(p.name) + " ms (median)"] = median(p.ms);
    if (testsupport::countsAllocations()) state.counters[std::string(p.name) + " allocs"] = median(p.allocations);
  }
}
BENCHMARK(BM_StartPhasesInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

}  // namespace
