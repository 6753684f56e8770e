#pragma once
// A world with the Bullet physics system installed, for tests of physical behaviour, and
// a component that counts the contacts and triggers its object hears of.
#include <string>
#include <vector>

#include "core/Physics.h"
#include "core/World.h"
#include "platform/physics/BulletPhysics.h"

namespace testsupport {

class PhysicsWorld {
 public:
  explicit PhysicsWorld(uint64_t seed = 1);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Frames of 1/60 s real time.
  void frames(int count);
  vq::World& operator*() { return world; }

  // Declared first so that it outlives the world's objects.
  vq::BulletPhysics physics;
  vq::World world;
};

// A static box whose top face is at topY, margin 0 as the game's ground.
vq::SceneObject& addGroundBox(vq::World& world, float topY, vq::Vec3 size, float z = 0, const char* name = "ground");

struct ContactLog : vq::ComponentOf<ContactLog> {
  int begins = 0, stays = 0, ends = 0;
  int enters = 0, insides = 0, exits = 0;
  std::vector<std::string> begun;  // names of the other objects, in order of begin or enter
  vq::Contact lastBegin;
  void onContactBegin(const vq::Contact& c) override {
    begins++;
    begun.push_back(c.other->name());
    lastBegin = c;
  }
  void onContactStay(const vq::Contact&) override { stays++; }
  void onContactEnd(const vq::Contact&) override { ends++; }
  void onTriggerEnter(vq::Collider& c) override {
    enters++;
    begun.push_back(c.object().name());
  }
  void onTriggerStay(vq::Collider&) override { insides++; }
  void onTriggerExit(vq::Collider&) override { exits++; }
};

}  // namespace testsupport
