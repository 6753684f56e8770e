// The camera: where a world point lands on the screen in both projections, and the
// per-layer cull distances that fall back to the far clip. The scene's follow camera:
// behind and above the character, rigid along the track, eased across lanes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Camera.h"
#include "core/World.h"
#include "scene/FollowCamera.h"

namespace {

TEST(Camera, ProjectsPointsAheadOntoTheScreen) {
  vq::World world;
  vq::SceneObject& eye = world.create("camera");
  auto& camera = eye.add<vq::Camera>();
  eye.setPosition({0.0f, 3.0f, -5.0f});
  const vq::Screen screen{540, 960};

  const vq::Vec3 ahead = camera.worldToScreen({0.0f, 3.0f, 5.0f}, screen);
  EXPECT_NEAR(ahead.x, 270.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 480.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // The player's right is the screen's right; up is up; behind has a negative depth.
  EXPECT_GT(camera.worldToScreen({1.0f, 3.0f, 5.0f}, screen).x, 270.0f);
  EXPECT_GT(camera.worldToScreen({0.0f, 4.0f, 5.0f}, screen).y, 480.0f);
  EXPECT_LT(camera.worldToScreen({0.0f, 3.0f, -8.0f}, screen).z, 0.0f);

  camera.projection = vq::Camera::Projection::Orthographic;
  camera.orthographicSize = 2.0f;
  // Half the view's height is 2 units, whatever the distance.
  for (float z : {0.0f, 50.0f}) EXPECT_NEAR(camera.worldToScreen({0.0f, 5.0f, z}, screen).y, 960.0f, 0.01f);
}

TEST(Camera, CullsEachLayerAtItsDistanceOrTheFarClip) {
  vq::World world;
  auto& camera = world.create("camera").add<vq::Camera>();
  camera.farClip = 100.0f;
  camera.layerCullDistances[10] = 15.0f;
  camera.layerCullDistances[3] = 500.0f;
  EXPECT_FLOAT_EQ(camera.cullDistance(10), 15.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(0), 100.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(3), 100.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(40), 100.0f);
}

TEST(FollowCamera, StartsBehindAndAboveTheCharacterLookingAheadAlongTheTrack) {
  vq::World world;
  vq::SceneObject& player = world.create("player");
  player.setPosition({2.5f, 1.0f, 40.0f});
  buildFollowCamera(world);
  world.frame(1 / 60.0f);

  const vq::SceneObject* eye = world.findWithTag("MainCamera");
  ASSERT_NE(eye, nullptr);
  ASSERT_NE(eye->get<vq::Camera>(), nullptr);
  EXPECT_EQ(eye->position(), vq::Vec3(2.5f, 4.0f, 35.0f));
  // It looks at a point a little above the character and 4 ahead of it.
  const vq::Mat4 wanted = glm::lookAtLH(eye->position(), vq::Vec3(2.5f, 1.5f, 44.0f), vq::kUp);
  const vq::Mat4 view = eye->get<vq::Camera>()->viewMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(view[c][r], wanted[c][r], 1e-4f) << c << "," << r;
}

TEST(FollowCamera, KeepsUpAlongTheTrackAndEasesAcrossLanesAndInHeight) {
  vq::World world;
  vq::SceneObject& player = world.create("player");
  buildFollowCamera(world);
  world.frame(1 / 60.0f);
  const vq::SceneObject& eye = *world.findWithTag("MainCamera");

  // A lane to the right, up on a roof, and on down the track, all in one frame.
  player.setPosition({2.5f, 4.0f, 10.0f});
  world.frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(eye.position().z, 5.0f);
  EXPECT_GT(eye.position().x, 0.0f);
  EXPECT_LT(eye.position().x, 0.5f);
  EXPECT_GT(eye.position().y, 3.0f);
  EXPECT_LT(eye.position().y, 3.5f);
  // Within a second it has caught up, the same at any frame rate.
  for (const int fps : {30, 144}) {
    vq::World other;
    vq::SceneObject& runner = other.create("player");
    buildFollowCamera(other);
    other.frame(1.0f / static_cast<float>(fps));
    runner.setPosition({2.5f, 4.0f, 10.0f});
    for (int i = 0; i < fps; ++i) other.frame(1.0f / static_cast<float>(fps));
    const vq::Vec3 at = other.findWithTag("MainCamera")->position();
    EXPECT_NEAR(at.x, 2.5f, 0.01f) << fps << " fps";
    EXPECT_NEAR(at.y, 7.0f, 0.01f) << fps << " fps";
    EXPECT_FLOAT_EQ(at.z, 5.0f) << fps << " fps";
  }
}

}  // namespace
