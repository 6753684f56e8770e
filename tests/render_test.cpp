// The renderer on a real GL context without a display (SDL's offscreen driver): the
// character is drawn where the scene's camera sees it, hidden objects and culled layers
// are not, nothing of the scene without a camera, the whole track costs a handful of
// draw calls, and a scene far down the track looks as it does at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/Animator.h"
#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/MeshRenderer.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "scene/looks/Looks.h"
#include "scene/track.h"
#include "support/OffscreenWindow.h"

namespace {

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.get()) GTEST_SKIP() << "no GL context can be made here: " << window_.whyNot();
    world.input().screen = window_.get()->drawableSize();
  }

  // The run's view of a character at the origin: 3 above and 5 behind it, looking ahead.
  void addRunCamera() {
    vq::SceneObject& eye = world.create("MainCamera");
    eye.setTag("MainCamera");
    eye.add<vq::Camera>().farClip = 200.0f;
    eye.setPosition({0.0f, 3.0f, -5.0f});
    eye.lookAt({0.0f, 0.5f, 4.0f});
  }

  vq::SceneObject& addPlayer(std::string_view look) {
    vq::SceneObject& player = world.create("player");
    vq::SceneObject& model = world.create(look, &player);
    auto& animator = model.add<vq::Animator>();
    for (const char* p : {"play", "jump", "nam", "die", "van"}) animator.addBool(p);
    addCharacterLook(model, look);
    return player;
  }

  // The picture after one frame.
  vq::Picture frame(vq::gl::Renderer& renderer) {
    world.frame(1.0f / 60.0f);
    return renderer.readPixels();
  }

  // Where a world point lands in a picture of the last frame (pixels, rows from the top).
  glm::ivec2 pixelOf(const vq::gl::Renderer& renderer, vq::Vec3 p) {
    const vq::gl::View& v = renderer.lastView();
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
    const vq::Screen s = world.input().screen;
    return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(s.width)),
            static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(s.height))};
  }

  // How many pixels of a square around `at` differ between two pictures.
  static int differing(const vq::Picture& a, const vq::Picture& b, glm::ivec2 at, int radius) {
    int count = 0;
    for (int y = at.y - radius; y <= at.y + radius; ++y)
      for (int x = at.x - radius; x <= at.x + radius; ++x) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
        if (d > 30) count++;
      }
    return count;
  }

  testsupport::OffscreenWindow window_;
  vq::World world;
};

TEST_F(Render, DrawsEachCharacterLookWhereTheCameraSeesIt) {
  buildTrackLook(world);
  addRunCamera();
  for (const char* look : {"nvchinh", "nvgirl", "nvgau", "santa"}) {
    vq::SceneObject& player = addPlayer(look);
    vq::gl::Renderer renderer(world);
    const vq::Picture with = frame(renderer);
    const glm::ivec2 chest = pixelOf(renderer, player.position() + vq::Vec3(0.0f, 1.2f, 0.0f));
    player.setActive(false);
    const vq::Picture without = frame(renderer);
    EXPECT_GT(differing(with, without, chest, 6), 100) << look << " is not drawn at its place";
    world.destroy(player);
    world.frame(1.0f / 60.0f);
  }
}

TEST_F(Render, CullsFarObjectsOnALayerWithACullDistance) {
  vq::SceneObject& eye = world.create("camera");
  auto& camera = eye.add<vq::Camera>();
  camera.layerCullDistances[10] = 15.0f;
  eye.setPosition({0.0f, 1.0f, -2.0f});
  vq::gl::Renderer renderer(world);
  const vq::Picture empty = frame(renderer);

  vq::SceneObject& near = world.create("near");
  vq::SceneObject& far = world.create("far");
  for (vq::SceneObject* o : {&near, &far}) {
    o->add<vq::MeshRenderer>().material.colour = {1.0f, 0.0f, 0.0f};
    o->setLayer(10);
  }
  near.setPosition({-1.0f, 1.0f, 8.0f});
  far.setPosition({1.0f, 1.0f, 20.0f});
  far.setLocalScale(vq::Vec3(2.0f));
  const vq::Picture culled = frame(renderer);
  EXPECT_GT(differing(empty, culled, pixelOf(renderer, near.position()), 3), 20);
  EXPECT_EQ(differing(empty, culled, pixelOf(renderer, far.position()), 3), 0);

  far.setLayer(0);
  const vq::Picture drawn = frame(renderer);
  EXPECT_GT(differing(empty, drawn, pixelOf(renderer, far.position()), 3), 20);
}

TEST_F(Render, DrawsTheSceneOnlyThroughACamera) {
  vq::SceneObject& block = world.create("block");
  block.add<vq::MeshRenderer>().material.colour = {1.0f, 0.0f, 0.0f};
  block.setPosition({0.0f, 1.0f, 6.0f});
  vq::SceneObject& eye = world.create("camera");
  eye.add<vq::Camera>();
  eye.setPosition({0.0f, 1.0f, 0.0f});
  vq::gl::Renderer renderer(world);
  const vq::Picture seen = frame(renderer);
  const glm::ivec2 middle{seen.width / 2, seen.height / 2};
  const size_t at =
      (static_cast<size_t>(middle.y) * static_cast<size_t>(seen.width) + static_cast<size_t>(middle.x)) * 4;
  EXPECT_GT(seen.rgba[at], 150);
  EXPECT_LT(seen.rgba[at + 2], 80);

  eye.setActive(false);
  const vq::Picture unseen = frame(renderer);
  EXPECT_EQ(renderer.lastView().camera, nullptr);
  vq::Picture horizon = unseen;
  const vq::Vec3 fog = renderer.scene().lighting.horizon * 255.0f;
  for (size_t i = 0; i < horizon.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) horizon.rgba[i + c] = static_cast<uint8_t>(std::lround(fog[static_cast<int>(c)]));
  EXPECT_EQ(differing(unseen, horizon, middle, std::max(unseen.width, unseen.height)), 0);
}

TEST_F(Render, InstancesTheWholeTrackInAFewDrawCalls) {
  buildTrackLook(world);
  buildTrack(world);
  addRunCamera();
  addPlayer("nvchinh");
  vq::gl::Renderer renderer(world);
  // The track builder lays the first stretch over its first frames.
  for (int i = 0; i < 60; ++i) frame(renderer);
  // Lit, shadow and sky passes over six shapes at most, whatever the number of parts.
  EXPECT_GT(renderer.scene().instancesDrawn(), 200);
  EXPECT_LE(renderer.drawCalls(), 2 * 7 + 1);
}

// Far down the track the world's coordinates are large; the picture must not change.
TEST_F(Render, DrawsAStageFarDownTheTrackAsAtItsStart) {
  vq::SceneObject& stage = world.create("stage");
  const struct {
    vq::Shape shape;
    vq::Vec3 at, size, degrees, colour;
  } parts[] = {{vq::Shape::Box, {-0.75f, 0.5f, 2.5f}, {0.3f, 1.0f, 0.7f}, {0, 37, 0}, {0.9f, 0.2f, 0.1f}},
               {vq::Shape::Capsule, {0.5f, 1.25f, 3.0f}, {0.4f, 1.2f, 0.4f}, {20, 0, 33}, {0.2f, 0.7f, 0.3f}},
               {vq::Shape::Sphere, {0.25f, 0.5f, 1.5f}, vq::Vec3(0.35f), {0, 0, 0}, {0.9f, 0.9f, 0.2f}},
               {vq::Shape::Box, {0.0f, -0.05f, 6.0f}, {6.0f, 0.1f, 14.0f}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}}};
  for (const auto& p : parts) {
    vq::SceneObject& o = world.create("part", &stage);
    auto& r = o.add<vq::MeshRenderer>();
    r.shape = p.shape;
    r.size = p.size;
    r.material.colour = p.colour;
    o.setLocalPosition(p.at);
    o.setLocalEulerAngles(p.degrees);
  }
  vq::SceneObject& eye = world.create("camera", &stage);
  eye.add<vq::Camera>();
  eye.setLocalPosition({0.25f, 1.75f, -1.5f});
  eye.setLocalEulerAngles({14.0f, -3.0f, 0.0f});
  vq::gl::Renderer renderer(world);
  const vq::Picture atStart = frame(renderer);

  // Whole multiples of the float spacing there, so that the stage's parts keep their
  // places to the bit and only the renderer's precision can change the picture.
  stage.setPosition({0.0f, 0.0f, 100000.0f});
  const vq::Picture farOut = frame(renderer);
  const glm::ivec2 middle{atStart.width / 2, atStart.height / 2};
  EXPECT_EQ(differing(atStart, farOut, middle, std::max(atStart.width, atStart.height)), 0);
}

TEST_F(Render, DrawsWidgetsOverTheScene) {
  vq::SceneObject& canvas = world.create("canvas");
  canvas.add<vq::Canvas>();
  vq::SceneObject& panel = world.create("panel", &canvas);
  auto& rect = panel.add<vq::UiRect>();
  rect.anchorAt({0.5f, 0.5f}, {400.0f, 200.0f});
  panel.add<vq::Image>().colour = {0.1f, 0.2f, 0.9f, 1.0f};
  vq::SceneObject& label = world.create("label", &panel);
  auto& text = label.add<vq::Label>();
  text.text = "Velquor";
  text.fontSize = 80.0f;
  vq::gl::Renderer renderer(world);
  const vq::Picture picture = frame(renderer);

  const vq::Screen s = world.input().screen;
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
    return glm::ivec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
  };
  // The panel's edge shows its colour; the middle of the row of letters has white in it.
  const float scale = canvas.get<vq::Canvas>()->scale(s);
  const int edgeX = s.width / 2 - static_cast<int>(190 * scale);
  EXPECT_GT(at(edgeX, s.height / 2).z, 200);
  int white = 0;
  for (int x = s.width / 2 - static_cast<int>(150 * scale); x < s.width / 2 + static_cast<int>(150 * scale); ++x)
    if (at(x, s.height / 2).x > 200) white++;
  EXPECT_GT(white, 10);
}

}  // namespace
