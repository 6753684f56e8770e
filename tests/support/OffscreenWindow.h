#pragma once
// A window on SDL's offscreen driver, for tests that need a real GL context without a
// display, with the driver's leaks ignored while it exists.
#include <optional>
#include <string>

#include "platform/sdl/Window.h"

namespace testsupport {

// Leak checking off while one lives (when built with the sanitizers): a GL driver keeps
// allocations of its own until the process ends.
class DriverLeaksIgnored {
 public:
  DriverLeaksIgnored();
  ~DriverLeaksIgnored();
  DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
  DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};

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
  DriverLeaksIgnored leaks_;
  std::optional<vq::sdl::Window> window_;
  std::string whyNot_;
};

}  // namespace testsupport
