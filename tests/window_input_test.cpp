// The window's keys take the road of a finger: an arrow key is a pointer swipe from the
// screen's centre over three frames, Space twice quickly two taps; Escape and Enter are
// the back and confirm keys, and focus changes are the application's background notice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "app/WindowGestures.h"
#include "core/World.h"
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

}  // namespace
