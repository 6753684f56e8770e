/*
 * Joins a world to its physics, both as a system that runs each frame and as a service, and builds
 * ground for it.
 */
#include "support/PhysicsWorld.h"

namespace testsupport {

PhysicsWorld::PhysicsWorld(uint64_t seed) : world(seed) {
  world.addSystem(physics);
  world.services().physics = &physics;
}

void PhysicsWorld::frames(int count) {
  for (int i = 0; i < count; ++i) world.frame(1 / 60.0f);
}

vq::SceneObject& addGroundBox(vq::World& world, float topY, vq::Vec3 size, float z, const char* name) {
  vq::SceneObject& ground = world.create(name);
  // Position is the box's centre: topY 0 and height 2 put it at y -1.
  ground.setPosition({0, topY - size.y / 2, z});
  ground.add<vq::BoxCollider>().setSize(size);
  return ground;
}

}  // namespace testsupport
