// A frame whose widgets hide the whole screen (the loading screen) draws no 3D; anything
// that lets the scene show through draws it; and the scene after a cover, behind which
// the 3D pass made its first draws, looks as it does in a renderer that never had one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/MeshRenderer.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "support/OffscreenWindow.h"

namespace {

constexpr vq::Colour kCover{0.2f, 0.4f, 0.6f, 1.0f};

class ScreenCover : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.get()) GTEST_SKIP() << "no GL context can be made here: " << window_.whyNot();
    world.input().screen = window_.get()->drawableSize();
    vq::SceneObject& eye = world.create("MainCamera");
    eye.setTag("MainCamera");
    eye.add<vq::Camera>();
    eye.setPosition({0.0f, 2.0f, -6.0f});
    eye.lookAt({0.0f, 0.5f, 0.0f});
    world.create("box").add<vq::MeshRenderer>().material.colour = {0.9f, 0.1f, 0.1f};
    vq::SceneObject& canvas = world.create("canvas");
    canvas.add<vq::Canvas>();
    cover = &world.create("cover", &canvas);
    cover->add<vq::UiRect>().stretch();
    image = &cover->add<vq::Image>();
    image->colour = kCover;
  }

  vq::Picture frame(vq::gl::Renderer& renderer) {
    world.frame(1.0f / 60.0f);
    return renderer.readPixels();
  }

  static bool allCover(const vq::Picture& p) {
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      if (std::abs(p.rgba[i] - 51) > 2 || std::abs(p.rgba[i + 1] - 102) > 2 || std::abs(p.rgba[i + 2] - 153) > 2)
        return false;
    return true;
  }

  testsupport::OffscreenWindow window_;
  vq::World world;
  vq::SceneObject* cover = nullptr;
  vq::Image* image = nullptr;
};

TEST_F(ScreenCover, AnOpaqueWidgetOverTheWholeScreenLeavesTheSceneUndrawn) {
  vq::gl::Renderer renderer(world, nullptr);
  // The first frame, then the one behind which the 3D pass makes its first draws.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(allCover(frame(renderer))) << "frame " << i + 1;
    EXPECT_EQ(renderer.lastView().camera, nullptr);
    EXPECT_EQ(renderer.drawCalls(), 1);
  }
}

TEST_F(ScreenCover, AWidgetTheSceneShowsThroughDrawsIt) {
  vq::gl::Renderer renderer(world, nullptr);
  const std::function<void()> cases[] = {
      [&] { image->colour.w = 0.98f; },
      [&] { image->cornerRadius = 12.0f; },
      [&] { image->ringThickness = 20.0f; },
      [&] { image->fillAmount = 0.99f; },
      [&] {
        image->fill = vq::Image::Fill::Radial;
        image->fillAmount = 0.99f;
      },
      [&] { cover->get<vq::UiRect>()->stretch(4.0f); },
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i]();
    frame(renderer);
    EXPECT_NE(renderer.lastView().camera, nullptr) << "case " << i;
    image->colour = kCover;
    image->cornerRadius = image->ringThickness = 0.0f;
    image->fill = vq::Image::Fill::Horizontal;
    image->fillAmount = 1.0f;
    cover->get<vq::UiRect>()->stretch();
  }
}

TEST_F(ScreenCover, TheSceneAfterACoverLooksAsWithoutOne) {
  vq::Picture afterCover;
  {
    vq::gl::Renderer renderer(world, nullptr);
    frame(renderer);
    frame(renderer);
    cover->setActive(false);
    afterCover = frame(renderer);
  }
  vq::gl::Renderer fresh(world, nullptr);
  const vq::Picture never = frame(fresh);
  EXPECT_FALSE(allCover(never));
  EXPECT_TRUE(afterCover.rgba == never.rgba);
}

}  // namespace
