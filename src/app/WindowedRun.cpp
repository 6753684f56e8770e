#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "app/Game.h"
#include "app/WindowGestures.h"
#include "core/Log.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/gl/FontLoader.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowInput.h"

namespace velquor {

namespace {
// F12's pictures go to the data directory as velquor-YYYYMMDD-HHMMSS.png.
std::filesystem::path screenshotPath(const std::filesystem::path& dir) {
  const std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "velquor-%Y%m%d-%H%M%S.png", std::localtime(&now));
  return dir / name;
}
}  // namespace

int Game::runWindowed() {
  std::optional<vq::sdl::Window> window;
  std::optional<vq::gl::Renderer> renderer;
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
    std::fprintf(stderr, "velquor: %s; run it with --headless, or under xvfb-run -a\n", e.what());
    return 1;
  }
  // A run that only takes a picture has nobody listening.
  if (options_.screenshotPath.empty()) {
    audio_ = vq::audio::OpenAlOutput::open();
    world_->services().audio = audio_.get();
  }
  start_.mark("audio");
  if (!script_) script_ = std::make_unique<ScriptPlayer>(std::vector<ScriptLine>{});
  vq::sdl::WindowInput input(*window);
  const int64_t pictureFrame = options_.frames ? std::max<int64_t>(*options_.frames, 1) : 1;

  // Frames are paced here: a swap interval is not honoured everywhere (Xvfb).
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.fps));
  auto last = Clock::now() - frameTime;
  auto next = Clock::now();
  int status = 0;
  while (!limitReached()) {
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    const double frameEnd = world_->time().unscaledTime() + dt;
    const vq::sdl::WindowRequests asked = input.poll(*world_, frameEnd);
    if (asked.quit) break;
    playKeyGestures(asked, *script_, *world_);
    if (font.pending())
      if (std::unique_ptr<vq::gl::FontAtlas> baked = font.take(false)) {
        renderer->setFont(std::move(baked));
        vq::log("Labels from frame ", world_->time().frameCount() + 1, ", once the font was baked");
      }
    step(dt);
    if (!options_.screenshotPath.empty() && world_->time().frameCount() >= pictureFrame) {
      if (!vq::gl::savePng(renderer->readPixels(), options_.screenshotPath)) {
        std::fprintf(stderr, "velquor: cannot write the screenshot \"%s\"\n", options_.screenshotPath.c_str());
        status = 1;
      }
      break;
    }
    if (asked.screenshot) {
      const std::filesystem::path path = screenshotPath(dataDir_);
      if (vq::gl::savePng(renderer->readPixels(), path)) {
        vq::log("Screenshot ", path.string());
      } else {
        vq::log("Cannot write the screenshot ", path.string());
      }
    }
    window->swap();
    if (world_->time().frameCount() == 1) {
      start_.mark("first frame");
      vq::log(start_.line());
    }
    next = std::max(next + frameTime, Clock::now() - frameTime);
    std::this_thread::sleep_until(next);
  }
  if (trace_) trace_->finish(*world_);
  if (traceFile_.is_open()) traceFile_.flush();
  return status;
}

}  // namespace velquor
