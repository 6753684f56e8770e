// The camera: where a world point lands on the screen in both projections, and the
// per-layer cull distances that fall back to the far clip.
#include <gtest/gtest.h>

#include "core/Camera.h"
#include "core/World.h"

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

}  // namespace
