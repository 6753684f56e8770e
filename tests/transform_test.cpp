/*
 * Poses are set one way and read back another: angles through a quaternion, turns through forward,
 * children through their parent's moves. Each test that needs objects builds its own vq::World, so
 * no pose carries over from one test to the next. Angles are in degrees, and a yaw of 90 turns +z
 * into +x, which the expected positions rely on.
 */
#include <gtest/gtest.h>

#include "core/World.h"

namespace {

void expectNear(vq::Vec3 a, vq::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
  // The angles are compared as plain numbers, so the way back must give 350 and not the equal turn
  // of -10.
  for (vq::Vec3 e : {vq::Vec3(0, 0, 0), vq::Vec3(0, 90, 0), vq::Vec3(30, 45, 10), vq::Vec3(350, 180, 5),
                     vq::Vec3(0, 270, 0), vq::Vec3(10, 0, 300)}) {
    expectNear(vq::eulerFromQuat(vq::quatFromEuler(e)), e, 1e-3f);
  }
}

TEST(TransformTest, YawTurnsForwardTowardsTheRight) {
  vq::World world;
  vq::SceneObject& o = world.create("o");
  o.setEulerAngles({0, 90, 0});
  expectNear(o.forward(), {1, 0, 0});
  o.translate({0, 0, 2});
  expectNear(o.position(), {2, 0, 0});
}

TEST(TransformTest, ChildrenFollowTheirParent) {
  vq::World world;
  vq::SceneObject& train = world.create("train");
  vq::SceneObject& roof = world.create("roof", &train);
  roof.setLocalPosition({0, 4, 1});
  train.setPosition({2.5f, 0, 100});
  expectNear(roof.position(), {2.5f, 4, 101});
  train.setEulerAngles({0, 180, 0});
  // The half turn takes the roof's offset (0, 4, 1) to (0, 4, -1), so z is 100 - 1 = 99.
  expectNear(roof.position(), {2.5f, 4, 99});
  roof.setPosition({0, 0, 0});
  // The train faces backwards: its local axes are the world's turned round.
  expectNear(roof.localPosition(), {2.5f, 0, 100});
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
  vq::World world;
  vq::SceneObject& a = world.create("a");
  a.setPosition({1, 2, 3});
  a.setEulerAngles({0, 90, 0});
  vq::SceneObject& b = world.create("b");
  b.setPosition({5, 0, 0});
  b.setParent(&a);
  expectNear(b.position(), {5, 0, 0});
  expectNear(b.eulerAngles(), {0, 0, 0}, 1e-3f);
  b.setParent(nullptr, false);
  expectNear(b.position(), b.localPosition());
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  vq::World world;
  vq::SceneObject& camera = world.create("camera");
  camera.setPosition({0, 3, -5});
  camera.lookAt({0, 3, 10});
  expectNear(camera.forward(), {0, 0, 1});
  camera.lookAt({5, 3, -5});
  expectNear(camera.forward(), {1, 0, 0});
  expectNear(camera.up(), {0, 1, 0});
}

TEST(TransformTest, FindChildFollowsPaths) {
  vq::World world;
  vq::SceneObject& player = world.create("player");
  vq::SceneObject& model = world.create("model", &player);
  vq::SceneObject& head = world.create("head", &model);
  // Only model is switched off; head is inactive through its parent, which hides it from find but
  // not from a path.
  model.setActive(false);
  EXPECT_EQ(player.findChild("model/head"), &head);
  EXPECT_EQ(player.findChild("head"), nullptr);
  EXPECT_EQ(world.find("head"), nullptr) << "find sees active objects only";
}

}  // namespace
