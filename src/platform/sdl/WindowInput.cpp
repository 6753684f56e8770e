/*
 * Drains SDL's event queue on each poll and sorts it two ways: pointer, back and confirm go
 * straight into the world's input, while quitting, screenshots, key gestures and focus notices
 * return to the caller. Positions become drawable pixels with y upwards. The finger, the last
 * Space press and the focus state are kept between polls, since a gesture may span several frames.
 */
#include "platform/sdl/WindowInput.h"

#include <SDL2/SDL.h>

#include "core/World.h"

namespace vq::sdl {

namespace {
const char* swipeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      return "left";
    case SDLK_RIGHT:
    case SDLK_d:
      return "right";
    case SDLK_UP:
    case SDLK_w:
      return "up";
    case SDLK_DOWN:
    case SDLK_s:
      return "down";
    default:
      return nullptr;
  }
}
}  // namespace

// Scales to drawable pixels, then flips y. With a 540 x 960 window and a 1080 x 1920 drawable, the
// point (100, 200) becomes (200, 1920 - 400) = (200, 1520).
Vec2 WindowInput::fromWindow(int x, int y) const {
  const Vec2 scale = window_.pixelsPerPoint();
  const Screen screen = window_.drawableSize();
  return {static_cast<float>(x) * scale.x, static_cast<float>(screen.height) - static_cast<float>(y) * scale.y};
}

void WindowInput::key(const SDL_Event& e, World& world, double frameEnd, WindowRequests& out) {
  if (e.key.repeat) return;
  const SDL_Keycode k = e.key.keysym.sym;
  if (const char* way = swipeFor(k)) {
    out.add({way});
  } else if (k == SDLK_SPACE) {
    // Presses at 10.0 and 10.3 are 0.3 s apart and make a double tap; the time then goes back to
    // -1, so that a third press starts a new pair.
    if (lastSpace_ >= 0 && frameEnd - lastSpace_ <= kDoubleTapSeconds) {
      out.add({});
      lastSpace_ = -1.0;
    } else {
      lastSpace_ = frameEnd;
    }
  } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    world.input().keys.back = true;
  } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
    world.input().keys.confirm = true;
  } else if (k == SDLK_F11) {
    window_.toggleFullscreen();
  } else if (k == SDLK_F12) {
    out.screenshot = true;
  }
}

WindowRequests WindowInput::poll(World& world, double frameEnd) {
  WindowRequests out;
  Input& input = world.input();
  // Set before the loop, because the finger cases scale by it.
  input.screen = window_.drawableSize();
  Pointer& pointer = input.pointer;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events; those are skipped, as the finger cases handle
        // them.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer.press(fromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && pointer.held)
          pointer.lift(fromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && pointer.held && finger_ < 0)
          pointer.move(fromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // The first finger keeps the pointer until it lifts; others are ignored meanwhile.
        if (finger_ < 0) {
          finger_ = e.tfinger.fingerId;
          // Touch positions run from 0 to 1 with y downwards, so a y of 0.25 lands at 0.75 of the
          // height.
          pointer.press({e.tfinger.x * static_cast<float>(input.screen.width),
                         (1.0f - e.tfinger.y) * static_cast<float>(input.screen.height)});
        }
        break;
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (e.tfinger.fingerId == finger_) {
          const Vec2 at{e.tfinger.x * static_cast<float>(input.screen.width),
                        (1.0f - e.tfinger.y) * static_cast<float>(input.screen.height)};
          if (e.type == SDL_FINGERUP) {
            pointer.lift(at);
            finger_ = -1;
          } else {
            pointer.move(at);
          }
        }
        break;
      case SDL_KEYDOWN:
        key(e, world, frameEnd, out);
        break;
      case SDL_WINDOWEVENT:
        // focused_ lets one notice through per change, even when losing focus and entering the
        // background both report it.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
          focused_ = false;
          out.notice(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
          focused_ = true;
          out.notice(false);
        }
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        if (focused_) out.notice(true);
        focused_ = false;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (!focused_) out.notice(false);
        focused_ = true;
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace vq::sdl
