#pragma once
// The window's events as the game's input: mouse button 0 or the first finger is the
// pointer (pixels, origin at the bottom left); arrow keys and W A S D are swipes, Space
// twice quickly a double tap, all made as pointer gestures at the screen's centre so
// that they take the same road as a finger's; Escape presses the pause button; losing
// and regaining focus is the application's background and foreground notice.
#include <cstdint>

#include "platform/headless/Script.h"
#include "platform/sdl/Window.h"

union SDL_Event;

namespace vq {
class World;
}

namespace vq::sdl {

// What the events ask of the loop itself.
struct WindowRequests {
  bool quit = false;
  bool screenshot = false;
};

class WindowInput {
 public:
  static constexpr double kDoubleTapSeconds = 0.35;  // between the two presses of Space
  static constexpr const char* kPauseButton = "BtnPause";

  explicit WindowInput(Window& window) : window_(window) {}

  // Reads every pending event before a frame that ends at real time frameEnd.
  WindowRequests poll(World& world, velquor::ScriptPlayer& gestures, double frameEnd);

 private:
  void key(const SDL_Event& e, World& world, velquor::ScriptPlayer& gestures, double frameEnd, WindowRequests& out);
  Vec2 fromWindow(int x, int y) const;

  Window& window_;
  double lastSpace_ = -1.0;
  int64_t finger_ = -1;
  bool focused_ = true;
};

}  // namespace vq::sdl
