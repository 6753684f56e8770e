/*
 * Runs the game in a window: it opens the window, renderer and audio, then loops until the frame
 * limit, a quit or the requested picture. Each turn polls input, steps the world by the real time
 * elapsed, swaps if something was drawn, and waits as the pacer says. The loop's exits all lead to
 * the same closing steps, which finish the profile, recording and trace.
 */
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/WindowGestures.h"
#include "core/Log.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/gl/FontLoader.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowInput.h"
#include "run/run.h"

namespace velquor {

namespace {
// F12's pictures go to the data directory as velquor-YYYYMMDD-HHMMSS.png.
std::filesystem::path screenshotPath(const std::filesystem::path& dir) {
  // Local time to the second: two pictures within the same second get the same name.
  const std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "velquor-%Y%m%d-%H%M%S.png", std::localtime(&now));
  return dir / name;
}
}  // namespace

int Game::runWindowed() {
  // Empty at first so that they can be built inside the try. The renderer is declared after the
  // window and so is destroyed before it.
  std::optional<vq::sdl::Window> window;
  std::optional<vq::gl::Renderer> renderer;
  // The window's and the devices' news is the machine's, not the world's: a replay has none.
  std::optional<vq::logsink::OutsideTrace> machineNews(std::in_place);
  // A first start bakes the font while the window opens; its first frames show without labels.
  vq::gl::GameFontLoader font(dataDir_);
  start_.mark("font");
  try {
    window.emplace("Velquor");
    start_.mark("window");
    // A picture is taken with its labels.
    renderer.emplace(*world_, font.take(!options_.screenshotPath.empty()));
    start_.mark("shaders");
  } catch (const std::runtime_error& e) {
    // Without a window or renderer no frame runs, so this returns before there is a recording or
    // trace to finish.
    std::fprintf(stderr, "velquor: %s; run it with --headless, or under xvfb-run -a\n", e.what());
    return 1;
  }
  // A run that only takes a picture has nobody listening.
  if (options_.screenshotPath.empty()) {
    audio_ = vq::audio::OpenAlOutput::open();
    // When profiling, the world gets a wrapper that times the audio calls; audio_ still owns the
    // output.
    world_->services().audio = profile_ ? profile_->timed(audio_.get()) : audio_.get();
  }
  start_.mark("audio");
  machineNews.reset();
  // Key gestures are performed through the script player, so one without lines is made when no
  // script was given.
  if (!script_) script_ = std::make_unique<ScriptPlayer>(std::vector<ScriptLine>{});
  vq::sdl::WindowInput input(*window);
  // With --frames 120 the picture is of frame 120; with 0 or no limit it is of frame 1.
  const int64_t pictureFrame = options_.frames ? std::max<int64_t>(*options_.frames, 1) : 1;

  // A still picture is left on screen rather than drawn again, unless it is to be saved.
  renderer->skipStillFrames(options_.screenshotPath.empty());
  using Clock = FramePacer::Clock;
  FramePacer pacer(options_.fps, window->syncsToDisplay());
  {
    const vq::logsink::OutsideTrace machine;
    vq::log(window->syncsToDisplay() ? "Frames wait for the display where its swaps do, else sleep to the frame rate"
                                     : "Frames sleep to the frame rate: the driver has no swap interval");
  }
  // Set one frame back so that the first time step is about a normal frame, 16.7 ms at 60 frames
  // per second, rather than nearly zero.
  auto last =
      Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.fps));
  vq::FrameProfiler* const profiler = profile_ ? &profile_->frames() : nullptr;
  int status = 0;
  while (!limitReached()) {
    if (profiler) {
      profiler->beginFrame(world_->time().unscaledTime());
      profiler->enter(vq::FrameStage::Input);
    }
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // The world's clock has not moved yet, so the time at which this frame will end is worked out
    // here for the input.
    const double frameEnd = world_->time().unscaledTime() + dt;
    const vq::sdl::WindowRequests asked = input.poll(*world_, frameEnd);
    // Quitting leaves before the step, so the frame count written at the end is that of the last
    // frame that ran.
    if (asked.quit) break;
    if (profiler) profiler->enter(vq::FrameStage::Harness);
    // Still frames may be skipped, but an uncovered window needs its picture again and a
    // screenshot needs pixels, so both force a draw.
    if (window->takeExposed() || asked.screenshot) renderer->redrawNext();
    // Before the step, so that the gestures belong to the coming frame.
    playKeyGestures(asked, *script_, *world_);
    if (font.pending()) {
      const vq::logsink::OutsideTrace machine;
      if (std::unique_ptr<vq::gl::FontAtlas> baked = font.take(false)) {
        renderer->setFont(std::move(baked));
        // The step that counts this frame is still to come, hence the 1 added.
        vq::log("Labels from frame ", world_->time().frameCount() + 1, ", once the font was baked");
      }
    }
    step(dt);
    // The pixels are read before the swap, since a back buffer's contents are undefined after it.
    if (!options_.screenshotPath.empty() && world_->time().frameCount() >= pictureFrame) {
      if (!vq::gl::savePng(renderer->readPixels(), options_.screenshotPath)) {
        std::fprintf(stderr, "velquor: cannot write the screenshot \"%s\"\n", options_.screenshotPath.c_str());
        status = 1;
      }
      break;
    }
    if (asked.screenshot) {
      const vq::logsink::OutsideTrace machine;
      const std::filesystem::path path = screenshotPath(dataDir_);
      // The session from its start to this frame, to be played again headless.
      std::filesystem::path replay = path;
      // replace_extension changes the path in place, so the log lines below name the .replay file,
      // which shares the picture's name.
      if (recorder_->saveSession(replay.replace_extension(".replay"), world_->time().frameCount())) {
        vq::log("Replay ", replay.string());
      } else {
        vq::log("Cannot write the replay ", replay.string());
      }
      if (vq::gl::savePng(renderer->readPixels(), path)) {
        vq::log("Screenshot ", path.string());
      } else {
        vq::log("Cannot write the screenshot ", path.string());
      }
    }
    if (profiler) profiler->enter(vq::FrameStage::Swap);
    auto swapping = Clock::now();
    // With nothing drawn there is no swap, and the swap time given to the pacer is close to zero.
    if (renderer->drewLastFrame()) {
      renderer->finishDrawing();
      // Stamped again so that the time spent finishing the drawing does not count as swap time.
      swapping = Clock::now();
      window->swap();
    }
    const auto swapped = Clock::now();
    if (profiler) profiler->enter(vq::FrameStage::Harness);
    // Marked after the swap, so that the start's total includes showing the first frame.
    if (world_->time().frameCount() == 1) {
      const vq::logsink::OutsideTrace machine;
      start_.mark("first frame");
      vq::log(start_.line());
    }
    if (profiler) profiler->enter(vq::FrameStage::Wait);
    const vq::gl::Renderer::Change change = renderer->lastChange();
    // A paused run stands still: its time scale is 0.
    const bool runGoesOn = world_->context<RunState>().isplay && world_->time().timeScale() > 0;
    const FramePacer::Wait wait = pacer.afterFrame({.began = now,
                                                    .swap = swapped - swapping,
                                                    .now = swapped,
                                                    .input = window->takeInput(),
                                                    .playing = runGoesOn,
                                                    .pictureChanged = change != vq::gl::Renderer::Change::None,
                                                    .onlySceneChanged = change == vq::gl::Renderer::Change::SceneOnly});
    if (wait.idle) {
      // Rounded up to whole milliseconds so the wait does not end early: 0.3 ms left becomes 1. A
      // deadline already passed gives zero or less and skips the wait.
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait.until - Clock::now()).count();
      // Idle waiting goes through the window so that an event can end it; the sleep below lasts
      // until its deadline.
      if (ms > 0) window->waitForEvent(static_cast<int>(ms));
    } else {
      std::this_thread::sleep_until(wait.until);
    }
  }
  if (profile_) profile_->report(stdout);
  if (recorder_) recorder_->finish(world_->time().frameCount());
  if (trace_) trace_->finish(*world_);
  if (traceFile_.is_open()) traceFile_.flush();
  return status;
}

}  // namespace velquor
