#pragma once
// The window's events as the game's input: mouse button 0 or the first finger is the
// pointer (pixels, origin at the bottom left); arrow keys and W A S D ask for swipes and
// Space twice quickly for a double tap, which the caller plays as pointer gestures so
// that they take the same road as a finger's; Escape is the back key and Enter the
// confirm key; losing and regaining focus is the application's background and
// foreground notice, which the caller also hands on.
#include <array>
#include <cstdint>

#include "platform/sdl/Window.h"

union SDL_Event;

namespace vq {
class World;
}

namespace vq::sdl {

// A gesture a key asks for: a swipe ("left", "right", "up", "down") or a double tap.
struct KeyGesture {
  const char* swipe = nullptr;  // null: a double tap
};

// What the events ask of the loop itself.
struct WindowRequests {
  bool quit = false;
  bool screenshot = false;
  // Key gestures in the order pressed; more than fit in one frame are dropped.
  std::array<KeyGesture, 8> gestures{};
  int gestureCount = 0;

  void add(KeyGesture g) {
    if (gestureCount < static_cast<int>(gestures.size())) gestures[gestureCount++] = g;
  }

  // Background (true) and foreground (false) notices in the order they came.
  std::array<bool, 8> appNotices{};
  int appNoticeCount = 0;

  void notice(bool paused) {
    if (appNoticeCount < static_cast<int>(appNotices.size())) appNotices[appNoticeCount++] = paused;
  }
};

class WindowInput {
 public:
  static constexpr double kDoubleTapSeconds = 0.35;  // between the two presses of Space

  explicit WindowInput(Window& window) : window_(window) {}

  // Reads every pending event before a frame that ends at real time frameEnd.
  WindowRequests poll(World& world, double frameEnd);

 private:
  void key(const SDL_Event& e, World& world, double frameEnd, WindowRequests& out);
  Vec2 fromWindow(int x, int y) const;

  Window& window_;
  double lastSpace_ = -1.0;
  int64_t finger_ = -1;
  bool focused_ = true;
};

}  // namespace vq::sdl
