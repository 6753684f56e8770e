// The window's pacing: when the next frame begins after a swap that waited for the
// display, one that did not, a late frame and a picture that has stayed the same; and
// the renderer's leaving out of a frame that would draw the picture already on screen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/FramePacer.h"
#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/MeshRenderer.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "support/OffscreenWindow.h"

namespace {

using velquor::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A frame that began at `began`, took `ms` to the end of its swap, of which `swapMs` the swap.
FramePacer::Frame frameOf(Clock::time_point began, int ms, int swapMs = 0) {
  return {.began = began, .swap = milliseconds(swapMs), .now = began + milliseconds(ms)};
}

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

TEST(FramePacer, SleepsToTheFrameRateUnlessTheSwapWaitedForTheDisplay) {
  struct Case {
    const char* what;
    bool vsync;
    int swapMs;
    double waitMs;  // from the end of the swap
  };
  const Case cases[] = {
      {"no vsync: sleeps to 1/60 s", false, 0, 16.67 - 6},
      {"vsync that held the swap back: the next frame now", true, 8, 0},
      {"vsync the display ignores (a swap far shorter than a frame): sleeps", true, 1, 16.67 - 6},
      {"a long swap without vsync is no reason to hurry", false, 8, 16.67 - 6},
  };
  for (const Case& c : cases) {
    FramePacer pacer(60, c.vsync);
    // The first frame sets the schedule going; the second is measured.
    const Clock::time_point second = pacer.afterFrame(frameOf(Clock::now(), 6, c.swapMs)).until;
    const FramePacer::Frame f = frameOf(std::max(second, Clock::now()), 6, c.swapMs);
    const FramePacer::Wait w = pacer.afterFrame(f);
    EXPECT_FALSE(w.idle) << c.what;
    EXPECT_NEAR(msBetween(f.now, w.until), c.waitMs, 0.01) << c.what;
  }
}

TEST(FramePacer, ALateFrameIsMadeUpByOneShorterFrameNotABurst) {
  FramePacer pacer(60, false);
  const Clock::time_point b = pacer.afterFrame(frameOf(Clock::now(), 1)).until;
  // A frame of 100 ms: the next begins at once, and so does the one after it (the time of
  // one frame made up), and then the rate is 60 again.
  EXPECT_LE(pacer.afterFrame(frameOf(b, 100)).until, b + milliseconds(100));
  const Clock::time_point c = b + milliseconds(100);
  EXPECT_LE(pacer.afterFrame(frameOf(c, 1)).until, c + milliseconds(1));
  const Clock::time_point d = c + milliseconds(1);
  EXPECT_NEAR(msBetween(c, pacer.afterFrame(frameOf(d, 1)).until), 16.67, 0.01);
}

// Frames of 1 ms at the pace the pacer asks for, each made by `make`; returns the last wait.
template <class Make>
FramePacer::Wait run(FramePacer& pacer, int frames, Make make) {
  Clock::time_point t = Clock::now();
  FramePacer::Wait w;
  for (int i = 0; i < frames; ++i) {
    FramePacer::Frame f = frameOf(t, 1);
    make(f);
    w = pacer.afterFrame(f);
    t = std::max(w.until, f.now);
  }
  return w;
}

TEST(FramePacer, AnUntouchedMenuSlowsDownAndAnythingElseKeepsTheFullRate) {
  const auto pace = [](int frames, auto make) {
    FramePacer pacer(60, false);
    const FramePacer::Wait w = run(pacer, frames, make);
    return w;
  };
  const auto frameMs = [&](auto make) {
    FramePacer pacer(60, false);
    run(pacer, 200, make);
    const Clock::time_point t = Clock::now() + milliseconds(200);
    FramePacer::Frame f = frameOf(t, 1);
    make(f);
    const Clock::time_point a = pacer.afterFrame(f).until;
    f = frameOf(a, 1);
    make(f);
    return msBetween(a, pacer.afterFrame(f).until);
  };
  const auto breathing = [](FramePacer::Frame& f) { f.onlySceneChanged = true; };
  EXPECT_NEAR(frameMs(breathing), 33.33, 0.01) << "only the 3D scene moves in a menu";
  EXPECT_NEAR(frameMs([](FramePacer::Frame& f) { (void)f; }), 16.67, 0.01) << "the widgets or the view change";
  EXPECT_NEAR(frameMs([&](FramePacer::Frame& f) {
                breathing(f);
                f.playing = true;
              }),
              16.67, 0.01)
      << "a run under way";
  EXPECT_NEAR(frameMs([&](FramePacer::Frame& f) {
                breathing(f);
                f.input = true;
              }),
              16.67, 0.01)
      << "the player's input";
  EXPECT_FALSE(pace(FramePacer::kCalmFramesBeforeHalfRate - 1, breathing).idle);

  // A picture that does not change idles, waiting for an event; a change ends it at once.
  const auto still = [](FramePacer::Frame& f) { f.pictureChanged = false; };
  FramePacer pacer(60, true);
  const FramePacer::Wait idle = run(pacer, FramePacer::kStillFramesBeforeIdle, still);
  EXPECT_TRUE(idle.idle);
  const Clock::time_point woken = Clock::now() + milliseconds(500);
  FramePacer::Frame touched = frameOf(woken, 2);
  touched.input = true;
  const FramePacer::Wait next = pacer.afterFrame(touched);
  EXPECT_FALSE(next.idle);
  EXPECT_LE(next.until, woken + milliseconds(17));
  EXPECT_FALSE(pace(FramePacer::kStillFramesBeforeIdle - 1, still).idle);
  EXPECT_TRUE(pace(FramePacer::kStillFramesBeforeIdle,
                   [&](FramePacer::Frame& f) {
                     still(f);
                     f.playing = true;
                   })
                  .idle)
      << "a paused run";
  EXPECT_FALSE(pace(FramePacer::kStillFramesBeforeIdle,
                    [&](FramePacer::Frame& f) {
                      still(f);
                      f.input = true;
                    })
                   .idle)
      << "the pointer moving over a still picture";
}

class StillFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.get()) GTEST_SKIP() << "no GL context can be made here: " << window_.whyNot();
    world.input().screen = window_.get()->drawableSize();
  }

  testsupport::OffscreenWindow window_;
  vq::World world;
};

TEST_F(StillFrames, TheRendererLeavesOutOnlyFramesThatWouldDrawTheSamePicture) {
  vq::SceneObject& eye = world.create("MainCamera");
  eye.setTag("MainCamera");
  eye.add<vq::Camera>();
  eye.setPosition({0.0f, 2.0f, -5.0f});
  vq::SceneObject& box = world.create("box");
  box.add<vq::MeshRenderer>();
  box.setPosition({0.0f, 0.5f, 3.0f});
  vq::SceneObject& canvas = world.create("canvas");
  canvas.add<vq::Canvas>();
  vq::SceneObject& panel = world.create("panel", &canvas);
  panel.add<vq::UiRect>().anchorAt({0.5f, 0.2f}, {200.0f, 80.0f});
  auto& image = panel.add<vq::Image>();

  vq::gl::Renderer renderer(world);
  renderer.skipStillFrames(true);
  using Change = vq::gl::Renderer::Change;
  const auto frame = [&] {
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.drewLastFrame(), renderer.lastChange() != Change::None);
    return renderer.lastChange();
  };
  EXPECT_EQ(frame(), Change::Any) << "the first frame";
  EXPECT_EQ(frame(), Change::None);
  EXPECT_EQ(frame(), Change::None);

  struct Case {
    const char* what;
    std::function<void()> make;
    Change change;
  };
  const Case cases[] = {
      {"a thing moved",
       [&] {
         box.setPosition({0.1f, 0.5f, 3.0f});
       },
       Change::SceneOnly},
      {"a thing hidden", [&] { box.setActive(false); }, Change::SceneOnly},
      {"the camera turned",
       [&] {
         eye.lookAt({1.0f, 0.0f, 10.0f});
       },
       Change::Any},
      {"a widget's colour", [&] { image.colour.x = 0.5f; }, Change::Any},
      {"a widget hidden", [&] { panel.setActive(false); }, Change::Any},
      {"the screen's size", [&] { world.input().screen.width -= 2; }, Change::Any},
      {"the sky's colour", [&] { renderer.scene().lighting.horizon.x = 0.1f; }, Change::Any},
      {"asked for", [&] { renderer.redrawNext(); }, Change::Any},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(frame(), c.change) << c.what;
    EXPECT_EQ(frame(), Change::None) << "after " << c.what;
  }
}

}  // namespace
