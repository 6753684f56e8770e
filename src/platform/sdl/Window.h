#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, portrait 9:16 as
// on a phone (540 x 960, smaller on a small display). Works with SDL_VIDEODRIVER=offscreen
// for pictures without a display.
#include <stdexcept>

#include "core/Input.h"

struct SDL_Window;
union SDL_Event;

namespace vq::sdl {

// No display, or no GL context on it; the message is one line for the player.
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  explicit Window(const char* title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size of the picture in pixels (the screen of the game).
  Screen drawableSize() const;
  // Pixels of the drawable per window coordinate (more than 1 on high-density displays).
  Vec2 pixelsPerPoint() const;
  void toggleFullscreen();
  // Window coordinates (the drawable may be larger on high-density displays). On the
  // offscreen driver the window is made anew at that size, keeping its GL context.
  void resize(int width, int height);
  void swap();
  // Whether swaps wait for the display's refresh: the driver took a swap interval,
  // adaptive (a late frame shows at once) where it has one. Some accept one and ignore it
  // (Xvfb): the game loop still paces the frames a swap does not hold back.
  bool syncsToDisplay() const { return syncsToDisplay_; }
  // Whether the picture on screen may have been lost since the last call (the window
  // was uncovered, resized or shown again), so that a still picture must be drawn anew.
  bool takeExposed();
  // Whether the player has given any input (keys, pointer, touch) since the last call.
  bool takeInput();
  // Waits up to `ms` milliseconds for an event (left in the queue); false when none came.
  bool waitForEvent(int ms);

 private:
  static int watchEvents(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool syncsToDisplay_ = false;
  bool exposed_ = true;
  bool input_ = false;
};

}  // namespace vq::sdl
