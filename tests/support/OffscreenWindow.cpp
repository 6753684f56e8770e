/*
 * Tries to open a window on SDL's offscreen driver and keeps the reason when there is no display,
 * so a test can skip instead of failing.
 */
#include "support/OffscreenWindow.h"

#include <cstdlib>

extern "C" {
// LeakSanitizer's switches; absent (null) in a build without the sanitizers.
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
}

namespace testsupport {

DriverLeaksIgnored::DriverLeaksIgnored() {
  if (__lsan_disable) __lsan_disable();
}

DriverLeaksIgnored::~DriverLeaksIgnored() {
  if (__lsan_enable) __lsan_enable();
}

OffscreenWindow::OffscreenWindow() {
  // The last argument, 0, keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    window_.emplace("Velquor test");
  } catch (const vq::sdl::NoDisplay& e) {
    whyNot_ = e.what();
  }
}

OffscreenWindow::~OffscreenWindow() {
  window_.reset();
}

}  // namespace testsupport
