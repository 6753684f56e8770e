/*
 * Opens one SDL window with an OpenGL context and owns both, along with SDL's video and event
 * subsystems, until destruction. The constructor works in stages, and a stage that fails undoes
 * the earlier ones before throwing NoDisplay. An event watch sets two flags, which the take
 * methods read and clear, so the loop learns of input and lost pictures without draining the queue
 * for it. The window handle can change in resize, while the context stays the same.
 */
#include "platform/sdl/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace vq::sdl {

namespace {
constexpr int kWidth = 540, kHeight = 960;
constexpr Uint32 kCreationFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
}  // namespace

Window::Window(const char* title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw NoDisplay(std::string("no display (") + SDL_GetError() + ")");
  // Without a display SDL falls back to its offscreen driver by itself: that is a window
  // nobody sees, so it counts only when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver == "offscreen" || driver == "dummy";
  if (offscreen && !(asked && driver == asked)) {
    // A constructor that throws gets no destructor call, so each failure path from here on gives
    // the subsystems back itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplay("no display");
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // Fit the portrait window inside the display, keeping 9:16.
  int height = kHeight;
  SDL_Rect usable;
  // A usable height of 800 gives 720, and the width below then becomes 720 * 540 / 960 = 405; from
  // 1067 up the full 960 is kept.
  if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200)
    height = std::min(kHeight, usable.h * 9 / 10);
  const int width = height * kWidth / kHeight;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kCreationFlags);
  if (!window_) {
    // Copied before the cleanup, since later SDL calls may replace the error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplay("cannot open a window (" + why + ")");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplay("no OpenGL 3.3 context (" + why + ")");
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // An interval of -1 is adaptive sync; the plain interval of 1 is tried only when that is
  // refused.
  syncsToDisplay_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!syncsToDisplay_) SDL_GL_SetSwapInterval(0);
  SDL_AddEventWatch(&Window::watchEvents, this);
}

Window::~Window() {
  // The watch goes first, so that no event reaches a window being torn down, and the context goes
  // before the window it draws to.
  SDL_DelEventWatch(&Window::watchEvents, this);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Screen Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

Vec2 Window::pixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Screen d = drawableSize();
  return {w > 0 ? static_cast<float>(d.width) / static_cast<float>(w) : 1.0f,
          h > 0 ? static_cast<float>(d.height) / static_cast<float>(h) : 1.0f};
}

void Window::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::resize(int width, int height) {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen") {
    SDL_SetWindowSize(window_, width, height);
    return;
  }
  // The offscreen driver's picture keeps the size it was made with: a window of the new
  // size takes over the context.
  SDL_Window* resized = SDL_CreateWindow(SDL_GetWindowTitle(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width, height, SDL_GetWindowFlags(window_) & kCreationFlags);
  // The context moves to the new window before the old one is destroyed; if either step fails, it
  // returns to the old window, which stays in use.
  if (!resized || SDL_GL_MakeCurrent(resized, context_) != 0) {
    if (resized) SDL_DestroyWindow(resized);
    SDL_GL_MakeCurrent(window_, context_);
    return;
  }
  SDL_DestroyWindow(window_);
  window_ = resized;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

// SDL calls this as an event is queued, before a poll takes it out, and ignores the result of a
// watch.
int Window::watchEvents(void* self, SDL_Event* event) {
  // Keys, text, the mouse, joysticks, controllers, touch and gestures, in SDL's numbering.
  if (event->type >= SDL_KEYDOWN && event->type < SDL_CLIPBOARDUPDATE) static_cast<Window*>(self)->input_ = true;
  if (event->type != SDL_WINDOWEVENT) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      static_cast<Window*>(self)->exposed_ = true;
      break;
    default:
      break;
  }
  return 0;
}

bool Window::takeExposed() {
  return std::exchange(exposed_, false);
}

bool Window::takeInput() {
  return std::exchange(input_, false);
}

bool Window::waitForEvent(int ms) {
  return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

}  // namespace vq::sdl
