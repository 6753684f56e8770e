#pragma once
#include "core/Math.h"

namespace vq {

// The primary pointer (first finger, or mouse button 0) in screen pixels, origin at the
// bottom left. The input adapter sets it before each frame; the edges last one frame.
struct Pointer {
  bool wentDown = false;  // pressed in this frame
  bool released = false;  // lifted in this frame
  bool held = false;      // down during this frame
  // The press went down on a widget that takes the pointer (a button, a scroll view...):
  // the game does not read that gesture as a swipe. A canvas sets it; a new press clears it.
  bool onWidget = false;
  Vec2 position{0.0f};

  void press(Vec2 at) {
    position = at;
    wentDown = !held;
    if (wentDown) onWidget = false;
    held = true;
  }
  void move(Vec2 to) { position = to; }
  void lift(Vec2 at) {
    position = at;
    released = held;
    held = false;
  }
  void endFrame() { wentDown = released = false; }
};

// Keys that every platform has in some form, as edges that last one frame: back is
// Escape on a desktop and the back button on a phone; confirm is Enter.
struct Keys {
  bool back = false;
  bool confirm = false;

  void endFrame() { back = confirm = false; }
};

struct Screen {
  int width = 1080;
  int height = 1920;
};

struct Input {
  Pointer pointer;
  Keys keys;
  Screen screen;
};

}  // namespace vq
