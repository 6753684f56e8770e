// The window's keys take the road of a finger: an arrow key is a pointer swipe from the
// screen's centre over three frames, Space twice quickly two taps; Escape (and a phone's
// back button) and Enter are the back and confirm keys, and focus changes are the
// application's background notice. A resized window is the game's new screen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/WindowGestures.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "support/OffscreenWindow.h"

namespace {

struct Noticed : vq::ComponentOf<Noticed> {
  std::vector<bool> notices;
  void onAppPause(bool paused) override { notices.push_back(paused); }
};

class KeysAsGestures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.get()) GTEST_SKIP() << "no window can be made here: " << window_.whyNot();
    input_.emplace(*window_.get());
  }

  static void send(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // The pointer as the game sees it in each of the next frames.
  struct Seen {
    bool down, up, held;
    vq::Vec2 at;
    bool back, confirm;
  };
  std::vector<Seen> frames(int count) {
    std::vector<Seen> seen;
    for (int i = 0; i < count; ++i) {
      const double end = world.time().unscaledTime() + 1 / 60.0;
      playKeyGestures(input_->poll(world, end), gestures_, world);
      gestures_.beforeFrame(world, end);
      const vq::Input& in = world.input();
      const vq::Pointer& p = in.pointer;
      seen.push_back({p.wentDown, p.released, p.held, p.position, in.keys.back, in.keys.confirm});
      world.frame(1 / 60.0f);
    }
    return seen;
  }

  testsupport::OffscreenWindow window_;
  std::optional<vq::sdl::WindowInput> input_;
  velquor::ScriptPlayer gestures_{{}};
  vq::World world;
};

TEST_F(KeysAsGestures, AnArrowKeyIsASwipeFromTheCentre) {
  struct Case {
    SDL_Keycode key;
    vq::Vec2 way;
  };
  for (const Case& c :
       {Case{SDLK_RIGHT, {1, 0}}, Case{SDLK_a, {-1, 0}}, Case{SDLK_w, {0, 1}}, Case{SDLK_DOWN, {0, -1}}}) {
    send(SDL_KEYDOWN, c.key);
    const auto seen = frames(3);
    const vq::Screen s = world.input().screen;
    const vq::Vec2 centre{s.width / 2.0f, s.height / 2.0f};
    EXPECT_TRUE(seen[0].down && seen[0].held);
    EXPECT_EQ(seen[0].at, centre);
    EXPECT_EQ(seen[1].at, centre + c.way * (s.width / 5.0f));
    EXPECT_TRUE(seen[2].up && !seen[2].held);
  }
}

TEST_F(KeysAsGestures, SpaceTwiceQuicklyIsADoubleTap) {
  send(SDL_KEYDOWN, SDLK_SPACE);
  auto seen = frames(10);
  for (const Seen& s : seen) EXPECT_FALSE(s.down);  // one press alone does nothing
  send(SDL_KEYDOWN, SDLK_SPACE);
  seen = frames(12);
  int presses = 0;
  for (const Seen& s : seen) presses += s.down;
  EXPECT_EQ(presses, 2);

  // Too slow: nothing.
  send(SDL_KEYDOWN, SDLK_SPACE);
  frames(30);
  send(SDL_KEYDOWN, SDLK_SPACE);
  presses = 0;
  for (const Seen& s : frames(12)) presses += s.down;
  EXPECT_EQ(presses, 0);
}

TEST_F(KeysAsGestures, EscapeIsBackAndEnterIsConfirmForOneFrame) {
  send(SDL_KEYDOWN, SDLK_ESCAPE);
  send(SDL_KEYDOWN, SDLK_RETURN);
  auto seen = frames(2);
  EXPECT_TRUE(seen[0].back && seen[0].confirm);
  EXPECT_FALSE(seen[1].back || seen[1].confirm);
  EXPECT_FALSE(seen[0].down) << "neither touches the pointer";
  send(SDL_KEYDOWN, SDLK_KP_ENTER);
  seen = frames(1);
  EXPECT_TRUE(seen[0].confirm && !seen[0].back);
}

TEST_F(KeysAsGestures, ThePhonesBackButtonIsEscape) {
  // SDL on Android reports the back button with its own key code and scan code.
  for (const auto& [sym, scancode] :
       {std::pair{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}, std::pair{SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK}}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    const auto seen = frames(2);
    EXPECT_TRUE(seen[0].back && !seen[0].confirm && !seen[0].down) << sym;
    EXPECT_FALSE(seen[1].back);
  }
}

TEST_F(KeysAsGestures, FocusIsTheBackgroundNotice) {
  auto& noticed = world.create("listener").add<Noticed>();
  frames(1);
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  frames(1);
  EXPECT_EQ(noticed.notices, (std::vector<bool>{true, false}));
}

// The frame after a resize draws the whole of the new window, with a widget anchored to
// the top right corner still in that corner, at the canvas's new scale.
TEST(WindowResize, TheNextFrameFillsTheNewSizeWithItsWidgetsInPlace) {
  testsupport::OffscreenWindow window;
  if (!window.get()) GTEST_SKIP() << "no window can be made here: " << window.whyNot();
  vq::sdl::WindowInput input(*window.get());
  vq::World world;
  vq::SceneObject& canvas = world.create("canvas");
  const vq::Canvas& scaler = canvas.add<vq::Canvas>();
  vq::SceneObject& corner = world.create("corner", &canvas);
  corner.add<vq::UiRect>().anchorAt({1.0f, 1.0f}, {200.0f, 100.0f});
  corner.add<vq::Image>().colour = {1.0f, 0.0f, 0.0f, 1.0f};
  vq::gl::Renderer renderer(world, nullptr);

  for (const vq::Screen size : {vq::Screen{720, 1280}, vq::Screen{900, 500}, vq::Screen{360, 640}}) {
    window.get()->resize(size.width, size.height);
    input.poll(world, world.time().unscaledTime() + 1 / 60.0);
    world.frame(1 / 60.0f);
    const vq::Screen seen = world.input().screen;
    ASSERT_EQ(seen.width, size.width);
    ASSERT_EQ(seen.height, size.height);
    const vq::Picture picture = renderer.readPixels();
    ASSERT_EQ(picture.width, size.width);
    ASSERT_EQ(picture.height, size.height);
    // Rows from the top, as the picture is stored.
    auto red = [&](int x, int y) {
      const uint8_t* px = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.width) + x) * 4];
      return px[0] > 200 && px[1] < 50 && px[2] < 50;
    };
    const float s = scaler.scale(size);
    const int w = static_cast<int>(200.0f * s), h = static_cast<int>(100.0f * s);
    EXPECT_TRUE(red(size.width - 2, 1)) << size.width << "x" << size.height;
    EXPECT_TRUE(red(size.width - w + 2, h - 2)) << size.width << "x" << size.height;
    EXPECT_FALSE(red(size.width - w - 3, 1)) << size.width << "x" << size.height;
    EXPECT_FALSE(red(size.width - 2, h + 3)) << size.width << "x" << size.height;
  }
}

}  // namespace
