// What the powers put on the character: the same sneaker, magnet, jetpack and rocket as
// their pick-ups, at the size of the figure, and the flash of a pick-up.
#include <cmath>
#include <string_view>
#include <vector>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PickupFlash.h"
#include "scene/looks/PowerModels.h"

namespace {
using vq::Shape;
using vq::Vec3;
using namespace powerlook;

constexpr Vec3 kTrail{0.7f, 0.95f, 1.0f};
constexpr Vec3 kSpark{1.0f, 0.95f, 0.6f};

// Held by its bend in the right fist, the poles pointing out of the hand.
void addHeldMagnet(vq::World& world, vq::SceneObject& grip) {
  vq::SceneObject& magnet = turnedJoint(world, grip, "horseshoe", {0.0f, -0.17f, 0.0f}, {0.0f, 0.0f, 180.0f});
  magnet.setLocalScale(Vec3(0.4f));
  addHorseshoe(world, magnet);
  glowAll(magnet, 0.2f);
}

// The long flight's rocket pack, larger and further out than the jetpack.
void addRocketPack(vq::World& world, vq::SceneObject& back) {
  vq::SceneObject& rocket = addJoint(world, back, "rocket", {0.0f, 0.02f, -0.22f});
  rocket.setLocalScale(Vec3(0.62f));
  addRocket(world, rocket, true);
}

// A streak of air trailing behind its object.
void addTrail(vq::World& world, vq::SceneObject& object) {
  vq::SceneObject& streak = turnedJoint(world, object, "streak", {0.0f, 0.0f, -0.8f}, {90.0f, 0.0f, 0.0f});
  vq::MeshRenderer& mesh = addShape(streak, Shape::Capsule, {0.05f, 1.5f, 0.05f}, Vec3(0.0f), kTrail);
  mesh.material.emissive = kTrail * 0.8f;
  mesh.castsShadow = false;
}

// Sparks in a ring round the character's middle, the flash's burst turning them outwards.
void addFlash(vq::World& world, vq::SceneObject& object) {
  vq::SceneObject& burst = addJoint(world, object, "burst", Vec3(0.0f));
  constexpr int kSparks = 10;
  for (int i = 0; i < kSparks; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kSparks;
    const float radians = glm::radians(degrees);
    const float height = (i % 2 == 0 ? 0.25f : -0.15f);
    // Each spark a streak pointing away from the character.
    vq::SceneObject& spark = turnedJoint(
        world, burst, "spark", {0.75f * std::sin(radians), height, 0.75f * std::cos(radians)}, {0.0f, degrees, 0.0f});
    shining(addShape(spark, Shape::Box, {0.05f, 0.05f, i % 2 == 0 ? 0.3f : 0.2f}, Vec3(0.0f), kSpark));
  }
  burst.add<PickupFlash>();
}
}  // namespace

void addEquipmentLook(vq::SceneObject& equipment) {
  vq::World& world = equipment.world();
  const std::string_view name = equipment.name();
  if (name == "giayleft" || name == "santagiayleft")
    addSneaker(world, equipment, -1.0f);
  else if (name == "giayrigh" || name == "santagiayrigh")
    addSneaker(world, equipment, 1.0f);
  else if (name == "magnet")
    addHeldMagnet(world, equipment);
  else if (name == "baycao")
    addJetpack(world, addJoint(world, equipment, "pack", {0.0f, 0.0f, -0.1f}), true);
  else if (name == "baycaodai")
    addRocketPack(world, equipment);
  else if (name == "baycaodai1" || name == "baycaodai2")
    addTrail(world, equipment);
  else if (name == "itemeffct")
    addFlash(world, equipment);
}

void addEquipmentLooks(vq::SceneObject& root) {
  // The looks add children: take the tree as it was first.
  std::vector<vq::SceneObject*> objects{&root};
  for (size_t i = 0; i < objects.size(); ++i)
    for (vq::SceneObject* child : objects[i]->children()) objects.push_back(child);
  for (vq::SceneObject* object : objects) addEquipmentLook(*object);
}
