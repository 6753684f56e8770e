#pragma once
// A window on SDL's offscreen driver, for tests that need a real GL context without a
// display. The GL driver keeps allocations of its own until the process ends, so leak
// checking (when built with the sanitizers) is off while such a window exists.
#include <optional>
#include <string>

#include "platform/sdl/Window.h"

namespace testsupport {

class OffscreenWindow {
 public:
  OffscreenWindow();
  ~OffscreenWindow();
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  // Null when no GL context can be made here; whyNot says why.
  vq::sdl::Window* get() { return window_ ? &*window_ : nullptr; }
  const std::string& whyNot() const { return whyNot_; }

 private:
  std::optional<vq::sdl::Window> window_;
  std::string whyNot_;
};

}  // namespace testsupport
